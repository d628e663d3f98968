// The table's rows for a co-op client's melee weapon: the keys it pushes for its predicted attack
// effects stay bounded, and its hits land only within its pawn's reach, once an attack.
#include "HostileClientTest.h"

#include "Damage/DamageTestTypes.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Weapons/GunSlotUpgrade.h"

HOSTILE_CLIENT_ROW(AMeleeWeaponBase, ServerPushAttackPredictionKey);
HOSTILE_CLIENT_ROW(APlayerWeapon, ServerAddGunSlotUpgrade);

class FHostileClientMeleeTest : public FHostileClientTest
{
protected:
	virtual void SetUp() override
	{
		FHostileClientTest::SetUp();
		Sword = SpawnOnServer<ADamageTestSword>(ClientPawnOnServer());
		HostSword = SpawnOnServer<ADamageTestSword>(HostPawn());
		ASSERT_TRUE(StepUntil([&] { return ClientCopy<ADamageTestSword>(Sword) != nullptr && ClientCopy<ADamageTestSword>(HostSword) != nullptr; }));
		OwnSword = ClientCopy<ADamageTestSword>(Sword);
		Relay = Cast<ACorvainPlayerController>(ClientPC())->ServerRelay;
		ASSERT_NE(Relay, nullptr);
		Step(3);
	}

	static FPredictionKey Key(int32 Value)
	{
		FPredictionKey Result;
		Result.Current = int16(Value);
		return Result;
	}

	// The client's sword hit on the enemy, of attack AttackId, with the enemy placed Distance in
	// front of the client's pawn on the host first (the test world has no floor: both fall).
	void SendHit(int32 AttackId, float Damage = 10.f, float Distance = 150.f, ADamageTestSword* Source = nullptr)
	{
		PlaceEnemy(Distance);
		FCorvainDamageEvent Event = MakeClientHit(Damage);
		Event.DamageSource = Source != nullptr ? Source : OwnSword;
		Event.Descriptor.SourceType = EDamageSourceType::Melee;
		Event.FiringEventId = AttackId;
		Relay->ServerSendDamage(ClientEnemy->GetHealthComponent(), Event);
	}

	void PlaceEnemy(float Distance)
	{
		const APlayerCharacter* Pawn = ClientPawnOnServer();
		Enemy->SetActorLocation(Pawn->GetActorLocation() + Pawn->GetActorForwardVector() * Distance);
	}

	FString EnemyHealth() const { return FString::SanitizeFloat(Enemy->GetHealthComponent()->GetHealth()); }

	ADamageTestSword* Sword = nullptr;
	ADamageTestSword* OwnSword = nullptr;
	ADamageTestSword* HostSword = nullptr;
	AServerRelay* Relay = nullptr;
};

TEST_F(FHostileClientMeleeTest, AThousandKeyPushesKeepTheHostsListAtItsCap)
{
	for (int32 Value = 1; Value <= AMeleeWeaponBase::MaxPendingPredictionKeys; ++Value)
	{
		Sword->ServerPushAttackPredictionKey_Implementation(Key(Value));
	}
	int32 Next = 100;
	const auto Pending = [&] { return FString::FromInt(Sword->GetPendingPredictionKeys().Num()); };
	ExpectRefused({TEXT("key after key"), TEXT("LogTemp"), "dropped a client's oldest prediction key", [&] { OwnSword->ServerPushAttackPredictionKey(Key(++Next)); }, Pending});
	ExpectRefused({TEXT("a key no client makes"), TEXT("LogTemp"), "refused a client's prediction key", [&] { OwnSword->ServerPushAttackPredictionKey(Key(0)); }, Pending});
}

TEST_F(FHostileClientMeleeTest, HitsOfAnotherSwordBeyondThePawnsReachOrTwiceInOneAttackAreRefused)
{
	ExpectRefused({TEXT("the host's sword"), TEXT("LogTemp"), "it may not deal", [&] { SendHit(1, 10.f, 150.f, ClientCopy<ADamageTestSword>(HostSword)); }, [&] { return EnemyHealth(); }});
	ExpectRefused({TEXT("a hit across the room"), TEXT("LogTemp"), "beyond the reach of its pawn's melee", [&] { SendHit(1, 10.f, 2000.f); }, [&] { return EnemyHealth(); }});

	const float Before = Enemy->GetHealthComponent()->GetHealth();
	SendHit(2);
	Step(3);
	ASSERT_FLOAT_EQ(Before - Enemy->GetHealthComponent()->GetHealth(), 10.f) << "a hit within reach lands";
	ExpectRefused({TEXT("the same attack again"), TEXT("LogTemp"), "beyond what one attack of its melee weapon hits", [&] { SendHit(2); }, [&] { return EnemyHealth(); }});
	ExpectRefused({TEXT("harder than its swing"), TEXT("LogTemp"), "beyond what one hit of its source can deal", [&] { SendHit(3, 1e6f); }, [&] { return EnemyHealth(); }});
}

TEST_F(FHostileClientMeleeTest, ANewAttackSoonerThanTheWeaponCanStartOneIsRefused)
{
	const float Before = Enemy->GetHealthComponent()->GetHealth();
	SendHit(10);
	SendHit(11);
	Step(3);
	EXPECT_FLOAT_EQ(Before - Enemy->GetHealthComponent()->GetHealth(), 10.f) << "two attacks in one frame: the second refused";
	const float AfterFirst = Enemy->GetHealthComponent()->GetHealth();
	Step(12);
	SendHit(12);
	Step(3);
	// (The first hit staggered the enemy, so this one may deal more than its 10.)
	EXPECT_LT(Enemy->GetHealthComponent()->GetHealth(), AfterFirst) << "the next attack a fifth of a second later lands";
}

// A slot upgrade carries melee data for a sword: a client's call places no upgrade and changes
// none of it, and the host's own calls change it once a slot, not once a call.
TEST_F(FHostileClientMeleeTest, ASlotUpgradeTheClientPlacesOnItsSwordChangesNothingOfIt)
{
	UGunSlotUpgrade* Upgrade = GetMutableDefault<UGunSlotUpgrade>();
	FMeleeWeaponUpgradeData Faster = Upgrade->MeleeWeaponUpgradeData;
	Faster.CooldownDelta = -0.4f;
	Faster.MaxComboLengthDelta = 2;
	const TGuardValue<FMeleeWeaponUpgradeData> Restore(Upgrade->MeleeWeaponUpgradeData, Faster);
	Sword->UpgradeSlots.SetNum(1);
	Sword->UpgradeSlots[0].Slots.SetNum(1);
	const float CoolDown = Sword->CoolDown;
	const int32 Combo = Sword->MaxComboLength;
	const auto Melee = [&] { return FString::Printf(TEXT("cooldown %g, combo %d, used slots %d"), Sword->CoolDown, Sword->MaxComboLength, Sword->GetUsedUpgradeSlots(EGunUpgradeSlotType::Any)); };
	ExpectRefused({TEXT("a slot upgrade on its own sword"), TEXT("LogWeapons"), "dropped a slot upgrade:",
		[&] { OwnSword->ServerAddGunSlotUpgrade(UGunSlotUpgrade::StaticClass()); }, Melee});

	for (int32 Call = 0; Call < 3; ++Call)
	{
		Sword->ServerAddGunSlotUpgrade(UGunSlotUpgrade::StaticClass());
	}
	EXPECT_FLOAT_EQ(Sword->CoolDown, CoolDown - 0.4f) << "the host's own upgrade, once for its one slot";
	EXPECT_EQ(Sword->MaxComboLength, Combo + 2);
}
