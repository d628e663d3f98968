// A co-op client's reported hits count only as hard as one hit of the sender's own gun can be:
// the bound follows the gun's entries, upgrades and the owner's most favourable situation.
#include "Damage/DamageCoopTest.h"
#include "Damage/DamageTestTypes.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeFire.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"

TEST_F(FDamageCoopTest, AHitCountsUpToOneHitOfTheSendersGunAndNotAHairMore)
{
	AServerRelay* Relay = Cast<ACorvainPlayerController>(ClientPC())->ServerRelay;
	ASSERT_NE(Relay, nullptr);
	UHealthComponent* Health = Enemy->GetHealthComponent();
	Health->MaximumMaxHealth = 0.f;
	FCharacterStunSettings NoStun = Health->GetStunSettings();
	NoStun.StunDamageMultiplier = 0.f;
	Health->StunSettings = NoStun;
	for (const float Damage : {1000.f, 1000.5f})
	{
		Health->ResetMaxHealth(100000.f);
		Step(2);
		Relay->ServerSendDamage(ClientEnemy->GetHealthComponent(), MakeClientHit(Damage));
		Step(4);
		EXPECT_FLOAT_EQ(100000.f - Health->GetHealth(), Damage == 1000.f ? 1000.f : 0.f) << Damage;
	}
}

TEST_F(FDamageCoopTest, TheBoundFollowsTheGunsUpgradesAndTheOwnersMostFavourableSituation)
{
	APlayerCharacter* PawnOnServer = ClientPawnOnServer();
	UMetaModifierComponent* MidAir = NewObject<UMetaModifierComponent>(PawnOnServer);
	MidAir->CodeName = TEXT("TestModifier");
	MidAir->RegisterComponent();
	MidAir->CachedOwnerCharacter = PawnOnServer;
	MidAir->MidAirDamageMultiplier = 1.5f;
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
		// The host sees the client's pawn on the ground; on the client it may be in the air.
		{TEXT("a mid-air bonus the host does not see"), [&] { PawnOnServer->GetMetaModifierConnection()->AddMetaModifier(MidAir); }, 2250.f},
	};
	for (const FCase& Case : Cases)
	{
		ClientGun->ActiveUpgrades = FGunUpgrades();
		ClientGun->PendingTimedUpgrades.Reset();
		PawnOnServer->GetMetaModifierConnection()->RemoveMetaModifier(MidAir);
		Case.Change();
		EXPECT_FLOAT_EQ(ClientGun->GetMostDamageOfOneHit(UCorvainDamageType::StaticClass()), Case.Most) << Case.Name;
	}
	EXPECT_FLOAT_EQ(ClientGun->GetMostDamageOfOneHit(UCorvainDamageTypeFire::StaticClass()), 0.f) << "a type it does not deal";
}
