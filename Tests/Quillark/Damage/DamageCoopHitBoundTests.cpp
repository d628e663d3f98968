// A co-op client's reported hits and heals: the host takes a hit only as hard as one hit of the
// sender's own source can be, never with what only the host's systems raise, and no heal a heal
// source of the client's does not give.
#include "DamageCoopTest.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeFire.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeLifeLeech.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Logging/CapturedLog.h"

class FDamageCoopHitBoundTest : public FDamageCoopTest
{
protected:
	virtual void SetUp() override
	{
		FDamageCoopTest::SetUp();
		Relay = Cast<ACorvainPlayerController>(ClientPC())->ServerRelay;
		ASSERT_NE(Relay, nullptr);
		HealthOf(Enemy)->MaximumMaxHealth = 0.f;
		FCharacterStunSettings NoStun = HealthOf(Enemy)->GetStunSettings();
		NoStun.StunDamageMultiplier = 0.f;
		HealthOf(Enemy)->StunSettings = NoStun;
	}

	static UHealthComponent* HealthOf(const ACorvainCharacter* Character) { return Character->GetHealthComponent(); }

	// The enemy at a fresh 100000 points, a relayed hit made by Change, and the points it took.
	float RelayedHitTakes(TFunctionRef<void(FCorvainDamageEvent&)> Change)
	{
		HealthOf(Enemy)->ResetMaxHealth(100000.f);
		Step(2);
		FCorvainDamageEvent Event = MakeClientHit(1000.f);
		Change(Event);
		Relay->ServerSendDamage(HealthOf(ClientEnemy), Event);
		Step(4);
		return 100000.f - HealthOf(Enemy)->GetHealth();
	}

	AServerRelay* Relay = nullptr;
};

TEST_F(FDamageCoopHitBoundTest, AHitIsTakenOnlyAsHardAsOneHitOfTheSendersOwnGunAndOfATypeItDeals)
{
	FCapturedLog Log(TEXT("LogTemp"));
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FCorvainDamageEvent&)> Change;
		float Taken;
	};
	const FCase Cases[] = {
		{TEXT("one bullet's full damage"), [](FCorvainDamageEvent&) {}, 1000.f},
		{TEXT("a hair above it"), [](FCorvainDamageEvent& Event) { Event.Descriptor.Damage = 1000.5f; }, 0.f},
		{TEXT("1e9 naming its own pawn as the source"), [&](FCorvainDamageEvent& Event) {
			 Event.Descriptor.Damage = 1e9f;
			 Event.DamageSource = ClientPC()->GetPawn();
		 },
			0.f},
		{TEXT("its own pawn as the source, however light"), [&](FCorvainDamageEvent& Event) {
			 Event.Descriptor.Damage = 1.f;
			 Event.DamageSource = ClientPC()->GetPawn();
		 },
			0.f},
		{TEXT("a type its gun does not deal"), [](FCorvainDamageEvent& Event) {
			 Event.Descriptor.Damage = 10.f;
			 Event.Descriptor.DamageTypeClass = UCorvainDamageTypeFire::StaticClass();
		 },
			0.f},
		{TEXT("a leech to heal itself"), [](FCorvainDamageEvent& Event) {
			 Event.Descriptor.Damage = 10.f;
			 Event.Descriptor.DamageTypeClass = UCorvainDamageTypeLifeLeech::StaticClass();
		 },
			0.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(RelayedHitTakes(Case.Change), Case.Taken) << Case.Name;
	}
	EXPECT_EQ(Log.CountLinesWith("beyond what one hit of its source can deal"), 1) << "one warning a second, not one a hit";
	EXPECT_TRUE(IsJoined());
}

TEST_F(FDamageCoopHitBoundTest, TheBoundFollowsTheGunsUpgradesAndTheOwnersMostFavourableSituation)
{
	APlayerCharacter* PawnOnServer = ClientPawnOnServer();
	UMetaModifierComponent* MidAir = NewObject<UMetaModifierComponent>(PawnOnServer);
	MidAir->RegisterComponent();
	MidAir->CachedOwnerCharacter = PawnOnServer;
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Change;
		float Most;
	};
	const FCase Cases[] = {
		{TEXT("the plain heavy bullet"), [] {}, 1000.f},
		// The barrel scales the entry, and the hit scales the bullet again.
		{TEXT("a damage upgrade of 1.5"), [&] { ClientGun->ActiveUpgrades.DamageModifier = 1.5f; }, 2250.f},
		{TEXT("a damage delta of 10"), [&] { ClientGun->ActiveUpgrades.DamageDelta = 10.f; }, 1010.f},
		{TEXT("a timed upgrade about to start"), [&] {
			 FTimedGunUpgrades Pending;
			 Pending.Upgrades.DamageModifier = 2.f;
			 ClientGun->PendingTimedUpgrades.Add(Pending);
		 },
			4000.f},
		// The host sees the client's pawn on the ground; the client may be in the air.
		{TEXT("a mid-air bonus the host does not see"), [&] {
			 MidAir->MidAirDamageMultiplier = 1.5f;
			 PawnOnServer->GetMetaModifierConnection()->Connect(MidAir);
		 },
			2250.f},
	};
	for (const FCase& Case : Cases)
	{
		ClientGun->ActiveUpgrades = FGunUpgrades();
		ClientGun->PendingTimedUpgrades.Reset();
		PawnOnServer->GetMetaModifierConnection()->Disconnect(MidAir);
		Case.Change();
		EXPECT_FLOAT_EQ(ClientGun->GetMostDamageOfOneHit(UCorvainDamageType::StaticClass()), Case.Most) << Case.Name;
	}
	EXPECT_FLOAT_EQ(ClientGun->GetMostDamageOfOneHit(UCorvainDamageTypeFire::StaticClass()), 0.f) << "a type it does not deal";
}

TEST_F(FDamageCoopHitBoundTest, NeitherAHitNorAHealOfAClientCarriesWhatOnlyTheHostRaises)
{
	APlayerCharacter* Own = ClientPC()->GetPawn<APlayerCharacter>();
	UHealthComponent* OwnOnHost = HealthOf(ClientPawnOnServer());
	const auto Invulnerable = [&] { HealthOf(Enemy)->RequestInvulnerabilityEnable(); };
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FCorvainDamageEvent&)> Change;
	};
	const FCase RelayedCases[] = {
		{TEXT("a hit that passes invulnerability"), [&](FCorvainDamageEvent& Event) {
			 Invulnerable();
			 Event.Descriptor.bIgnoreInvulnerability = true;
		 }},
		{TEXT("a hit that passes absorbers"), [](FCorvainDamageEvent& Event) { Event.Descriptor.bIgnoreAbsorbers = true; }},
		{TEXT("a kill by the world's bounds"), [&](FCorvainDamageEvent& Event) {
			 Invulnerable();
			 Event.Descriptor.DamageTypeClass = UCorvainDamageTypeKillZ::StaticClass();
		 }},
	};
	for (const FCase& Case : RelayedCases)
	{
		EXPECT_FLOAT_EQ(RelayedHitTakes(Case.Change), 0.f) << Case.Name;
		HealthOf(Enemy)->RequestInvulnerabilityDisable();
	}

	OwnOnHost->ResetMaxHealth(100.f);
	OwnOnHost->ModifyHealth(-50.f);
	Step(4);
	FCorvainDamageEvent SelfLeech = MakeClientHit(40.f);
	SelfLeech.Descriptor.DamageTypeClass = UCorvainDamageTypeLifeLeech::StaticClass();
	FCorvainDamageEvent KillZ = MakeClientHit(40.f);
	KillZ.Descriptor.DamageTypeClass = UCorvainDamageTypeKillZ::StaticClass();
	const FCase OwnCases[] = {
		{TEXT("a leech of its own pawn on itself, to heal"), [&](FCorvainDamageEvent&) { Own->GetHealthComponent()->ServerApplyDamage(SelfLeech); }},
		{TEXT("a kill by the world's bounds on its own pawn"), [&](FCorvainDamageEvent&) { Own->GetHealthComponent()->ServerApplyDamage(KillZ); }},
		{TEXT("a forced heal"), [&](FCorvainDamageEvent&) { Own->GetHealthComponent()->ServerApplyHeal(10.f, true, false, EHealType::OneTime); }},
		{TEXT("a heal no heal source of its own gives"), [&](FCorvainDamageEvent&) { Own->GetHealthComponent()->ServerApplyHeal(10.f, false, false, EHealType::OneTime); }},
	};
	FCorvainDamageEvent Unused;
	for (const FCase& Case : OwnCases)
	{
		Case.Change(Unused);
		Step(4);
		EXPECT_FLOAT_EQ(OwnOnHost->GetHealth(), 50.f) << Case.Name;
	}

	// Dead, it may not bring itself back.
	OwnOnHost->ModifyHealth(-100.f);
	Step(4);
	ASSERT_FALSE(OwnOnHost->IsAlive());
	Own->GetHealthComponent()->ServerApplyHeal(10.f, false, true, EHealType::OneTime);
	Step(4);
	EXPECT_FALSE(OwnOnHost->IsAlive()) << "a client's heal never revives";
	EXPECT_TRUE(IsJoined());
}
