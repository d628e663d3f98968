/*
 * Drives one held gun through its ways of gaining and losing bonuses: permanent records, timed
 * records, slot upgrades, modifier components and a destruction component on the player. Each test
 * starts from a gun spawned by the fixture and a recorder watching it, so both the resulting
 * numbers and the announced events can be compared. Upgrade calls go straight to the
 * _Implementation bodies, so the gun's logic runs at once without a network route. Steps advance
 * the world's time, which is what runs timed records down.
 */
#include "Game/Bullets/BulletType.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunBarrel.h"
#include "WeaponTestTypes.h"
#include "WeaponWorldTest.h"

namespace
{
	class FUpgradeTest : public FWeaponWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base set-up has to come first, since the gun is spawned into what it prepares.
			FWeaponWorldTest::SetUp();
			Gun = SpawnHeldGun();
			Recorder = NewObject<UUpgradeEventRecorder>();
			// The fixture is no UObject, so its raw pointer does not keep the recorder alive.
			// Rooting it stops garbage collection from taking it during a step; TearDown has to
			// undo this or the object would outlive the test.
			Recorder->AddToRoot();
			Recorder->Watch(Gun);
		}
		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FWeaponWorldTest::TearDown();
		}

		// The sign of Duration picks the path. Zero makes the record permanent, a positive value
		// leaves it pending until it is activated, and a negative value starts it now for the
		// absolute time, so -5 runs for 5 seconds.
		void Add(const FGunUpgrades& Upgrade, float Duration, EGunUpgradeType Type = EGunUpgradeType::Collected)
		{
			Gun->MulticastAddGunUpgrade_Implementation(Upgrade, Duration, FText::GetEmpty(), Type);
		}

		// The gun is passed as outer, which makes it the component's owner. Type and names are
		// filled in before RegisterComponent so that code run by registration already sees them.
		UMetaModifierComponent* AddMod(EMetaModifierType Type, const TCHAR* Name)
		{
			UMetaModifierComponent* Mod = NewObject<UMetaModifierComponent>(Gun);
			Mod->Type = Type;
			Mod->CodeName = FName(Name);
			Mod->Name = FText::FromString(Name);
			Mod->RegisterComponent();
			return Mod;
		}

		ARecordingGun* Gun = nullptr;
		UUpgradeEventRecorder* Recorder = nullptr;
	};

	// Sets one field and leaves the rest at their defaults, so a changed result can be traced to
	// the damage factor alone.
	FGunUpgrades DamageTimes(float Modifier)
	{
		FGunUpgrades Upgrade;
		Upgrade.DamageModifier = Modifier;
		return Upgrade;
	}

	FGunUpgrades DamagePlus(float Delta)
	{
		FGunUpgrades Upgrade;
		Upgrade.DamageDelta = Delta;
		return Upgrade;
	}
}

TEST_F(FUpgradeTest, APermanentStatBlockChangesTheStatsWithoutAnnouncingAnUpgrade)
{
	// A stat block is stored like a collected upgrade but raises no event. The collected one that
	// follows multiplies onto it, 2 x 2 = 4, while the event count reaches just 1.
	Add(DamageTimes(2.f), 0.f, EGunUpgradeType::StatBlock);
	EXPECT_FLOAT_EQ(Gun->GetPersistentUpgrades().DamageModifier, 2.f);
	EXPECT_EQ(Recorder->UpgradedCount, 0);
	Add(DamageTimes(2.f), 0.f, EGunUpgradeType::Collected);
	EXPECT_FLOAT_EQ(Gun->NonremovableUpgrades.DamageModifier, 4.f);
	EXPECT_EQ(Recorder->UpgradedCount, 1);
	Step();
	EXPECT_FLOAT_EQ(Gun->GetActiveUpgrades().DamageModifier, 4.f);
}

TEST_F(FUpgradeTest, APositiveDurationWaitsForTheNextShotAndANegativeOneRunsAtOnce)
{
	Add(DamageTimes(3.f), 5.f);
	// A step passes while the record is still pending. It neither changes the damage nor uses up
	// the 5 seconds, as the run-down below shows.
	Step();
	EXPECT_EQ(Recorder->Pendings, (TArray<float>{5.f}));
	EXPECT_FLOAT_EQ(Gun->GetActiveUpgrades().DamageModifier, 1.f);
	// Activation empties the pending list, reports the duration, and shows the factor 3 with no
	// step in between.
	Gun->ActivatePendingTimedUpgrade();
	EXPECT_EQ(Recorder->Activations, (TArray<float>{5.f}));
	EXPECT_EQ(Gun->PendingTimedUpgrades.Num(), 0);
	EXPECT_FLOAT_EQ(Gun->GetActiveUpgrades().DamageModifier, 3.f);

	Add(DamageTimes(2.f), -5.f, EGunUpgradeType::Minigame);
	// The event carries the positive running time, 5, and not the -5 that was passed in. No time
	// has passed since the first activation, so both records have their full 5 seconds left and
	// end together.
	EXPECT_EQ(Recorder->Activations, (TArray<float>{5.f, 5.f}));
	Step(1, 0.1f);
	// Two different timed records are active together: 3 x 2 = 6.
	EXPECT_FLOAT_EQ(Gun->GetActiveUpgrades().DamageModifier, 6.f);
	Step(48, 0.1f);
	EXPECT_FLOAT_EQ(Gun->GetActiveUpgrades().DamageModifier, 6.f);
	// 4.9 s ran down; the last tenth (and float rounding) ends both.
	Step(1, 0.11f);
	EXPECT_EQ(Gun->TimedUpgrades.Num(), 0);
	EXPECT_FLOAT_EQ(Gun->GetActiveUpgrades().DamageModifier, 1.f);
}

TEST_F(FUpgradeTest, TimedModifiersMultiplyAndDeltasAdd)
{
	// Equal records are kept as separate entries and not merged into one: 1.5 x 1.5 = 2.25 for the
	// factors, 2 + 2 = 4 for the deltas.
	Add(DamageTimes(1.5f), -10.f);
	Add(DamageTimes(1.5f), -10.f);
	Add(DamagePlus(2.f), -10.f);
	Add(DamagePlus(2.f), -10.f);
	Step();
	EXPECT_FLOAT_EQ(Gun->GetActiveUpgrades().DamageModifier, 2.25f);
	EXPECT_FLOAT_EQ(Gun->GetActiveUpgrades().DamageDelta, 4.f);
}

TEST_F(FUpgradeTest, AnUpgradeShorterThanTheTickIsRemovedBeforeItEverApplies)
{
	// Time is taken off before the active values are settled. With 0.05 s left and a 0.1 s tick
	// the record has already run out, so the tick ends at factor 1 and not 9.
	Add(DamageTimes(9.f), -0.05f);
	Step(1, 0.1f);
	EXPECT_EQ(Gun->TimedUpgrades.Num(), 0);
	EXPECT_FLOAT_EQ(Gun->GetActiveUpgrades().DamageModifier, 1.f);
}

TEST_F(FUpgradeTest, ClassOverridesReplaceOnlyWithAClassOfTheirKind)
{
	FGunUpgrades Base;
	Base.BulletType = UBulletType::StaticClass();
	FGunUpgrades WrongKind;
	// A bullet class is no barrel class, so the barrel override still reads null after the merge.
	// The bullet class set on Base survives because the incoming record leaves that field unset.
	WrongKind.BarrelType = UBulletType::StaticClass();
	WrongKind.TargetTrackingMode = EBulletTargetTrackingMode::TrackForever;
	Base += WrongKind;
	EXPECT_EQ(Base.BarrelType.Get(), nullptr);
	EXPECT_EQ(Base.BulletType.Get(), UBulletType::StaticClass());
	EXPECT_EQ(Base.TargetTrackingMode, EBulletTargetTrackingMode::TrackForever);
	// A default record carries no tracking choice, so adding one must not reset the mode taken
	// over before.
	Base += FGunUpgrades();
	EXPECT_EQ(Base.TargetTrackingMode, EBulletTargetTrackingMode::TrackForever);
}

TEST_F(FUpgradeTest, SlotsFillInOrderAFullGroupRefusesAndRemovalFreesTheFirstMatch)
{
	// Three slots for three upgrades leave the group exactly full. Each damage upgrade doubles,
	// giving 2 x 2 = 4, and the piercing one adds 2.
	Gun->UpgradeSlots[0].Slots.SetNum(3);
	Gun->ServerAddGunSlotUpgrade_Implementation(UTestDamageSlotUpgrade::StaticClass());
	Gun->ServerAddGunSlotUpgrade_Implementation(UTestDamageSlotUpgrade::StaticClass());
	Gun->ServerAddGunSlotUpgrade_Implementation(UTestPiercingSlotUpgrade::StaticClass());
	EXPECT_EQ(Recorder->UpgradedCount, 3);
	EXPECT_FLOAT_EQ(Gun->Upgrades.DamageModifier, 4.f);
	EXPECT_EQ(Gun->Upgrades.Piercing, 2);

	const FGunUpgrades Before = Gun->Upgrades;
	// Neither a fourth upgrade nor a null class may raise an event or alter the totals.
	Gun->ServerAddGunSlotUpgrade_Implementation(UTestPiercingSlotUpgrade::StaticClass());
	Gun->ServerAddGunSlotUpgrade_Implementation(nullptr);
	EXPECT_EQ(Recorder->UpgradedCount, 3);
	EXPECT_EQ(Gun->Upgrades.Piercing, Before.Piercing);

	Gun->ServerRemoveGunSlotUpgrade_Implementation(UTestDamageSlotUpgrade::StaticClass());
	// Removal clears the first matching slot and does not move the later ones up: slot 0 becomes
	// null, slot 1 keeps its upgrade, and the factor drops from 4 to 2.
	EXPECT_EQ(Gun->UpgradeSlots[0].Slots[0].Get(), nullptr);
	EXPECT_EQ(Gun->UpgradeSlots[0].Slots[1].Get(), UTestDamageSlotUpgrade::StaticClass());
	EXPECT_FLOAT_EQ(Gun->Upgrades.DamageModifier, 2.f);
	EXPECT_EQ(Recorder->RemovedClasses, (TArray<TSubclassOf<UGunSlotUpgrade>>{UTestDamageSlotUpgrade::StaticClass()}));
	// The first of these calls empties slot 1. The second finds no match and stays silent, so two
	// removals are recorded in total, not three.
	Gun->ServerRemoveGunSlotUpgrade_Implementation(UTestDamageSlotUpgrade::StaticClass());
	Gun->ServerRemoveGunSlotUpgrade_Implementation(UTestDamageSlotUpgrade::StaticClass());
	EXPECT_EQ(Recorder->RemovedClasses.Num(), 2);
}

TEST_F(FUpgradeTest, SlotQueriesCoverAllGroupsForAnyAndNothingForNone)
{
	Gun->UpgradeSlots[0].Slots.SetNum(2);
	// The slots are written directly, without the add call, so the queries have to work from the
	// arrays themselves. Any sums both groups: 2 + 3 = 5 slots, 2 of them used. The _COUNT_ row
	// matches this default-made group alone, with 3 slots and 1 used.
	Gun->UpgradeSlots.AddDefaulted_GetRef().Slots.SetNum(3);
	Gun->UpgradeSlots[0].Slots[1] = UTestDamageSlotUpgrade::StaticClass();
	Gun->UpgradeSlots[1].Slots[0] = UTestPiercingSlotUpgrade::StaticClass();
	struct FRow
	{
		EGunUpgradeSlotType Type;
		int32 Slots, Free, Used;
	};
	const FRow Rows[] = {
		{EGunUpgradeSlotType::Any, 5, 3, 2},
		{EGunUpgradeSlotType::_COUNT_, 3, 2, 1},
		{EGunUpgradeSlotType::None, 0, 0, 0},
	};
	for (const FRow& Row : Rows)
	{
		EXPECT_EQ(Gun->GetUpgradeSlots(Row.Type), Row.Slots) << static_cast<int32>(Row.Type);
		EXPECT_EQ(Gun->GetFreeUpgradeSlots(Row.Type), Row.Free) << static_cast<int32>(Row.Type);
		EXPECT_EQ(Gun->GetUsedUpgradeSlots(Row.Type), Row.Used) << static_cast<int32>(Row.Type);
	}
	// The groups are laid end to end with empty slots kept as null, so group 1 begins at index 2.
	// Entries are class default objects, not new instances.
	const TArray<UGunSlotUpgrade*> Data = Gun->GetUpgradeSlotData(EGunUpgradeSlotType::Any);
	ASSERT_EQ(Data.Num(), 5);
	EXPECT_EQ(Data[0], nullptr);
	EXPECT_EQ(Data[1], GetDefault<UTestDamageSlotUpgrade>());
	EXPECT_EQ(Data[2], GetDefault<UTestPiercingSlotUpgrade>());
	EXPECT_TRUE(Gun->HasSlotUpgrade(UTestPiercingSlotUpgrade::StaticClass()));
	EXPECT_FALSE(Gun->HasSlotUpgrade(nullptr));
	// The array goes in already holding the damage class, and the result must still list it once.
	TArray<TSubclassOf<UGunSlotUpgrade>> All{UTestDamageSlotUpgrade::StaticClass()};
	Gun->GetAllSlotUpgrades(All);
	EXPECT_EQ(All, (TArray<TSubclassOf<UGunSlotUpgrade>>{UTestDamageSlotUpgrade::StaticClass(), UTestPiercingSlotUpgrade::StaticClass()}));
}

TEST_F(FUpgradeTest, ModListsReadTheWeaponsOwnModsByType)
{
	AddMod(EMetaModifierType::WeaponMod_Neg_Free, TEXT("Heavy"));
	AddMod(EMetaModifierType::WeaponMod_Pos_Req, TEXT("Sharp"));
	AddMod(EMetaModifierType::Artefact, TEXT("Charm"));
	EXPECT_TRUE(Gun->HasAnyModifiers());

	TArray<FText> Names;
	Gun->GetModifierNames(Names);
	ASSERT_EQ(Names.Num(), 2);
	// Positive mods are listed before negative ones although Heavy was added first, and the
	// artefact is left out.
	EXPECT_EQ(Names[0].ToString(), TEXT("Sharp"));
	EXPECT_EQ(Names[1].ToString(), TEXT("Heavy"));
	// This query appends without clearing or removing duplicates: 2 names plus Charm twice makes
	// 4. An empty type list then adds nothing.
	Gun->GetModifierNamesOfTypes(Names, {EMetaModifierType::Artefact});
	Gun->GetModifierNamesOfTypes(Names, {EMetaModifierType::Artefact});
	EXPECT_EQ(Names.Num(), 4);
	Gun->GetModifierNamesOfTypes(Names, {});
	EXPECT_EQ(Names.Num(), 4);

	TArray<UMetaModifierComponent*> Components;
	Gun->GetModComponentsOfTypes(Components, {});
	EXPECT_EQ(Components.Num(), 0);
	Gun->GetModComponentsOfTypes(Components, {EMetaModifierType::Artefact, EMetaModifierType::WeaponMod_Neg_Free});
	EXPECT_EQ(Components.Num(), 2);

	TArray<FWeaponMetaModifierData> Datas;
	// Here an empty type list means no filter and returns all three mods, unlike the name and
	// component queries above, where it selects none.
	Gun->GetModsOfTypes(Datas, {}, HostCharacter());
	ASSERT_EQ(Datas.Num(), 3);
	EXPECT_EQ(Datas[0].CodeName, FName(TEXT("Heavy")));
	EXPECT_EQ(Datas[0].Description1.ToString(), TEXT("Heavy"));
	EXPECT_TRUE(Datas[0].bIsEnabled);
}

// A fresh record is neutral: combined into the gun it leaves fire rate, damage and every bullet
// value it touches as they were.
TEST_F(FUpgradeTest, ADefaultRecordCombinedIntoTheGunChangesNothing)
{
	// Builds new spawn data from the gun's current state on each call, so the two results can be
	// compared field by field.
	const auto Bullet = [this] {
		FBulletSpawnData SpawnData;
		Gun->SetupBulletSpawnData(SpawnData);
		return SpawnData;
	};
	const FBulletSpawnData Before = Bullet();
	const float RateBefore = Gun->GetFireRateModifier();
	const float DamageBefore = Gun->ApplyDamageModifiers(10.f);
	Add(FGunUpgrades(), -10.f);
	Step();
	// Without a record still running, the comparisons below would pass without testing anything.
	ASSERT_EQ(Gun->TimedUpgrades.Num(), 1);
	const FBulletSpawnData After = Bullet();
	EXPECT_FLOAT_EQ(Gun->GetFireRateModifier(), RateBefore);
	EXPECT_FLOAT_EQ(Gun->ApplyDamageModifiers(10.f), DamageBefore);
	EXPECT_FLOAT_EQ(After.Speed, Before.Speed);
	EXPECT_FLOAT_EQ(After.MaxSpeed, Before.MaxSpeed);
	EXPECT_FLOAT_EQ(After.Acceleration, Before.Acceleration);
	EXPECT_FLOAT_EQ(After.CollisionRadius, Before.CollisionRadius);
	EXPECT_FLOAT_EQ(After.DamageMultiplier, Before.DamageMultiplier);
	EXPECT_EQ(After.Bounce, Before.Bounce);
	EXPECT_EQ(After.Gravity, Before.Gravity);
	EXPECT_EQ(After.TargetTrackingTurnSpeed, Before.TargetTrackingTurnSpeed);
}

// A destruction of the held gun's things takes one positive mod (never a negative one) or one
// slot upgrade, through the gun's own removal.
TEST_F(FUpgradeTest, ADestructionTakesAPositiveModOrASlotUpgradeOfTheHeldGun)
{
	// The destruction works on the weapon the player holds, so the gun must first become the
	// current main weapon.
	HostCharacter()->CollectWeaponObject(Gun, false, nullptr);
	ASSERT_EQ(HostCharacter()->GetCurrentWeapon(EWeaponCategory::MainWeapon), Gun);
	UThingDestructionComponent* Destruction = NewObject<UThingDestructionComponent>(HostCharacter());
	Destruction->DestructionMaxHealthDecrease = 0.f;
	Destruction->RegisterComponent();
	UMetaModifierComponent* Heavy = AddMod(EMetaModifierType::WeaponMod_Neg_Free, TEXT("Heavy"));
	UMetaModifierComponent* Sharp = AddMod(EMetaModifierType::WeaponMod_Pos_Req, TEXT("Sharp"));
	Gun->UpgradeSlots[0].Slots.SetNum(2);
	Gun->ServerAddGunSlotUpgrade_Implementation(UTestDamageSlotUpgrade::StaticClass());

	Destruction->DestroyThing({EInventoryThingDestructionType::WeaponModPos});
	EXPECT_TRUE(!IsValid(Sharp) || Sharp->IsBeingDestroyed());
	EXPECT_TRUE(IsValid(Heavy) && !Heavy->IsBeingDestroyed()) << "a negative mod is no loss";
	// No positive mod is left, so this call must find nothing to take and spare Heavy.
	Destruction->DestroyThing({EInventoryThingDestructionType::WeaponModPos});
	EXPECT_TRUE(IsValid(Heavy) && !Heavy->IsBeingDestroyed());

	Destruction->DestroyThing({EInventoryThingDestructionType::WeaponUpgrade});
	// The recorded event shows that the slot was emptied by the gun's own removal and not by
	// clearing the array.
	EXPECT_EQ(Recorder->RemovedClasses, (TArray<TSubclassOf<UGunSlotUpgrade>>{UTestDamageSlotUpgrade::StaticClass()}));
	EXPECT_FALSE(Gun->HasSlotUpgrade(UTestDamageSlotUpgrade::StaticClass()));
}
