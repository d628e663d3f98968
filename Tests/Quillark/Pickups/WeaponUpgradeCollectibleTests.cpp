// Augments and timed upgrades in one world: the configuration a shop hands over and exports,
// the choice of a slot upgrade for the local player's weapon (first fit, a kept random index,
// redraws, the first-three rule), the texts and the conversion, and what collecting applies.
#include "Game/Components/Interactable.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "WeaponPickupTestTypes.h"

#include <limits>
#include <type_traits>

namespace
{
	// Each test starts with the host holding a rifle with two free slots, which is the weapon the
	// augments choose for.
	class FWeaponUpgradeCollectibleTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Rifle = HostCharacter()->SpawnAndCollectWeapon(APickupTestRifleGun::StaticClass(), {}, {}, true);
			ASSERT_NE(Rifle, nullptr);
			FMath::RandInit(99);
		}

		// std::type_identity_t keeps the parameter out of template deduction, so T comes from the
		// default or the caller and a plain lambda can be passed.
		template <class T = APickupTestAugment>
		T* SpawnPickup(TFunction<void(std::type_identity_t<T>&)> Configure = nullptr)
		{
			const FTransform Transform(HostCharacter()->GetActorLocation() + FVector(100.f, 0.f, 0.f));
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			// Construction is held back so that Configure can set properties before play begins,
			// when the pickup already looks up the player and chooses an upgrade. FinishSpawning
			// must follow, or the actor stays half made.
			Params.bDeferConstruction = true;
			T* Pickup = World->SpawnActor<T>(T::StaticClass(), Transform, Params);
			if (Configure)
			{
				Configure(*Pickup);
			}
			Pickup->FinishSpawning(Transform);
			return Pickup;
		}

		static FSpawnArg Arg(const TCHAR* Name, double Value)
		{
			FSpawnArg Result;
			Result.Name = FName(Name);
			Result.Type = ESpawnArgType::Number;
			Result.Value = Value;
			return Result;
		}

		void Hold(const TArray<UClass*>& Slots) const
		{
			// The given list replaces the slots, so its length is also the slot count; a null
			// entry is a free slot.
			Rifle->UpgradeSlots[0].Slots.Reset();
			for (UClass* Slot : Slots)
			{
				Rifle->UpgradeSlots[0].Slots.Add(Slot);
			}
		}

		static FString UpgradeName(const AWeaponSlotUpgradeCollectible* Pickup)
		{
			return Pickup->GetUpgrade() != nullptr ? Pickup->GetUpgrade()->Description.ToString() : FString(TEXT("none"));
		}

		APlayerWeapon* Rifle = nullptr;
	};
}

TEST_F(FWeaponUpgradeCollectibleTest, ConfigureTakesTheTwoFieldsAndExportGivesThemBackInOrder)
{
	struct FCase
	{
		double Random;
		double Index;
		bool bRandom;
		int32 StoredIndex;
	};
	// Any number but zero switches the flag on, so 0.5 does, while NaN counts as off. The index is
	// cut toward zero (2.9 to 2, -0.5 to 0, -2.5 to -2), NaN becomes 0, and 1.0e20 is held at the
	// largest int32.
	const FCase Cases[] = {
		{0.5, 2.9, true, 2},
		{0.0, -0.5, false, 0},
		{std::numeric_limits<double>::quiet_NaN(), -2.5, false, -2},
		{1.0, std::numeric_limits<double>::quiet_NaN(), true, 0},
		{1.0, 1.0e20, true, MAX_int32},
	};
	APickupTestAugment* Pickup = SpawnPickup();
	for (const FCase& Case : Cases)
	{
		// The unknown name sits between the two known ones to show that fields are found by name
		// and not by position.
		Pickup->Configure({Arg(TEXT("bRandomUpgrade"), Case.Random), Arg(TEXT("Ignored"), 7.0), Arg(TEXT("RandomUpgradeIndex"), Case.Index)});
		EXPECT_EQ(Pickup->bRandomUpgrade, Case.bRandom) << Case.Random;
		EXPECT_EQ(Pickup->GetRandomUpgradeIndex(), Case.StoredIndex) << Case.Index;
	}

	// The exported index is the one chosen for the weapon now.
	Pickup->Configure({Arg(TEXT("bRandomUpgrade"), 1.0), Arg(TEXT("RandomUpgradeIndex"), 2.0)});
	// Index 2 in the list Scope, Grip, Stock, Muzzle is Stock, and it fits because the rifle's
	// slots are free.
	Pickup->UpdateWeapon(Rifle);
	TArray<FSpawnArg> Exported = {Arg(TEXT("Stale"), 1.0)};
	Pickup->ExportConfig(Exported);
	// The stale entry put in beforehand is gone, so the export replaces the list instead of adding
	// to it.
	ASSERT_EQ(Exported.Num(), 2);
	EXPECT_EQ(Exported[0].Name, FName(TEXT("bRandomUpgrade")));
	// The flag was handed in as a number but comes out as a Bool argument with the value 1.
	EXPECT_EQ(Exported[0].Type, ESpawnArgType::Bool);
	EXPECT_EQ(Exported[0].Value, 1.0);
	EXPECT_EQ(Exported[1].Name, FName(TEXT("RandomUpgradeIndex")));
	EXPECT_EQ(Exported[1].Type, ESpawnArgType::Number);
	EXPECT_EQ(Exported[1].Value, 2.0);
	EXPECT_EQ(UpgradeName(Pickup), TEXT("Stock"));

	// A pickup made from the export chooses the same.
	APickupTestAugment* Copy = SpawnPickup();
	Copy->Configure(Exported);
	Copy->UpdateWeapon(Rifle);
	EXPECT_EQ(UpgradeName(Copy), TEXT("Stock"));
}

TEST_F(FWeaponUpgradeCollectibleTest, TheChoiceIsTheFirstFitOrAKeptRandomIndexRedrawnOnlyWhenItNoLongerFits)
{
	struct FCase
	{
		const TCHAR* Why;
		bool bRandom;
		int32 Index;
		TArray<UClass*> Held;
		// Null where the upgrade is drawn anew: the result is then random, so only what it must
		// not be is checked and IndexAfter is not read.
		const TCHAR* Upgrade;
		int32 IndexAfter;
	};
	// Scope is held in the first case, so Grip is the first that fits, and the index stays -1
	// because nothing is random. In the third, index 3 points at Muzzle, which the rifle already
	// has, so another one is drawn. With both slots taken there is no draw, and the index 1 is
	// kept.
	const FCase Cases[] = {
		{TEXT("the first that fits"), false, -1, {UPickupTestScope::StaticClass(), nullptr}, TEXT("Grip"), -1},
		{TEXT("the kept index"), true, 3, {nullptr, nullptr}, TEXT("Muzzle"), 3},
		{TEXT("a kept index whose upgrade is held already"), true, 3, {UPickupTestMuzzle::StaticClass(), nullptr}, nullptr, -2},
		{TEXT("no free slot: nothing, and the index stays"), true, 1, {UPickupTestScope::StaticClass(), UPickupTestStock::StaticClass()}, TEXT("none"), 1},
	};
	for (const FCase& Case : Cases)
	{
		Hold(Case.Held);
		APickupTestAugment* Pickup = SpawnPickup();
		Pickup->Configure({Arg(TEXT("bRandomUpgrade"), Case.bRandom ? 1.0 : 0.0), Arg(TEXT("RandomUpgradeIndex"), Case.Index)});
		Pickup->UpdateWeapon(Rifle);
		if (Case.Upgrade != nullptr)
		{
			EXPECT_EQ(UpgradeName(Pickup), Case.Upgrade) << Case.Why;
			EXPECT_EQ(Pickup->GetRandomUpgradeIndex(), Case.IndexAfter) << Case.Why;
			continue;
		}
		// Redrawn among the others: never the held one, and the new index is the drawn one's.
		EXPECT_NE(UpgradeName(Pickup), TEXT("Muzzle")) << Case.Why;
		EXPECT_NE(UpgradeName(Pickup), TEXT("none")) << Case.Why;
		EXPECT_NE(Pickup->GetRandomUpgradeIndex(), 3) << Case.Why;
	}
}

TEST_F(FWeaponUpgradeCollectibleTest, WithTheFirstThreeRuleAFreshWeaponDrawsOnlyAmongTheFirstThree)
{
	const auto Drawn = [&](bool bHack) {
		TSet<int32> Indices;
		for (int32 Pass = 0; Pass < 80; ++Pass)
		{
			// The flag has to be set before play begins, since the pickup already makes a choice
			// then.
			APickupTestAugment* Pickup = SpawnPickup([bHack](APickupTestAugment& P) { P.bFirstRandomUpgradeHack = bHack; });
			// No index is given, so each new pickup draws its own.
			Pickup->Configure({Arg(TEXT("bRandomUpgrade"), 1.0)});
			Pickup->UpdateWeapon(Rifle);
			Indices.Add(Pickup->GetRandomUpgradeIndex());
			// Removed after each pass, so that 80 pickups do not pile up in the world and follow
			// the player's weapon.
			Pickup->Destroy();
		}
		TArray<int32> Sorted = Indices.Array();
		Sorted.Sort();
		return FString::JoinBy(Sorted, TEXT(" "), [](int32 Index) { return FString::FromInt(Index); });
	};
	Hold({nullptr, nullptr});
	EXPECT_EQ(Drawn(true), TEXT("0 1 2"));
	EXPECT_EQ(Drawn(false), TEXT("0 1 2 3"));
	// Once a slot is used, every entry but the held one.
	Hold({UPickupTestGrip::StaticClass(), nullptr});
	// Grip is index 1 and drops out because it is held. Muzzle, index 3, is back although the rule
	// is on, since the weapon is no longer fresh.
	EXPECT_EQ(Drawn(true), TEXT("0 2 3"));
}

TEST_F(FWeaponUpgradeCollectibleTest, TheTextsSayWhatTheAugmentDoesOrWhatItTurnsInto)
{
	struct FCase
	{
		const TCHAR* Why;
		TArray<UClass*> Held;
		UClass* Alternative;
		bool bWeapon;
		const TCHAR* Name;
		const TCHAR* Prompt;
		const TCHAR* SubPrompt;
		bool bCollectable;
	};
	const FCase Cases[] = {
		{TEXT("an upgrade fits"), {nullptr, nullptr}, nullptr, true, TEXT("Rifle Augment"), TEXT("PICK UP"), TEXT(""), true},
		{TEXT("full, nothing to turn into"), {UPickupTestScope::StaticClass(), UPickupTestGrip::StaticClass()}, nullptr, true, TEXT("Rifle Augment"),
			TEXT("AUGMENT SLOTS FULL"), TEXT(""), false},
		{TEXT("full, with a conversion"), {UPickupTestScope::StaticClass(), UPickupTestGrip::StaticClass()}, APickupTestGem::StaticClass(), true, TEXT("Rifle Augment"),
			TEXT("CONVERT TO Gem"), TEXT("AUGMENT SLOTS FULL"), true},
		{TEXT("no weapon"), {nullptr, nullptr}, APickupTestGem::StaticClass(), false, TEXT("Weapon Augment"), TEXT("NOT USABLE WITH CURRENT WEAPON"), TEXT(""), false},
	};
	// The conversion prompt names the class before any gem is spawned, so the name is set on the
	// class's default object.
	GetMutableDefault<APickupTestGem>()->DisplayName = FText::FromString(TEXT("Gem"));
	for (const FCase& Case : Cases)
	{
		Hold(Case.Held);
		// Set before spawning finishes, as the texts depend on it. It makes a full weapon
		// collectable again, but it does not help when there is no weapon at all.
		APickupTestAugment* Pickup = SpawnPickup([&Case](APickupTestAugment& P) { P.AltCollectible = Case.Alternative; });
		Pickup->UpdateWeapon(Case.bWeapon ? Rifle : nullptr);
		EXPECT_EQ(Pickup->DisplayName.ToString(), Case.Name) << Case.Why;
		EXPECT_EQ(Pickup->TextPrompt.ToString(), Case.Prompt) << Case.Why;
		EXPECT_EQ(Pickup->TextSubPrompt.ToString(), Case.SubPrompt) << Case.Why;
		EXPECT_EQ(Pickup->CanBeCollected(HostCharacter()), Case.bCollectable && Case.bWeapon) << Case.Why;
		const FInteractionArgs Args = IInteractable::Execute_GetInteractArgs(Pickup->CollectorDetector, Host);
		// The blocked secondary prompt must show exactly when a sub-prompt is expected, which is
		// only for a full weapon with a conversion; *Case.SubPrompt is the first character, zero
		// for an empty text.
		EXPECT_EQ(Args.ModeSecondary == EInteractionMode::Blocked && Args.PromptSecondary.ToString() == TEXT("AUGMENT SLOTS FULL"), *Case.SubPrompt != 0) << Case.Why;
	}
}

TEST_F(FWeaponUpgradeCollectibleTest, TheAugmentFollowsOnlyItsOwnCategoryUntilItIsCollected)
{
	Hold({nullptr, nullptr});
	APickupTestAugment* Main = SpawnPickup();
	// The host holds only a rifle, so this augment has no weapon to work on. The category is set
	// before play begins, when the weapon is first looked up.
	APickupTestAugment* Melee = SpawnPickup([](APickupTestAugment& P) { P.UpgradeCategory = EWeaponCategory::MeleeWeapon; });
	EXPECT_EQ(Main->CachedLocalPlayer, HostCharacter()) << "begin play finds the local player";
	EXPECT_EQ(UpgradeName(Main), TEXT("Scope"));
	EXPECT_EQ(Melee->TextPrompt.ToString(), TEXT("NOT USABLE WITH CURRENT WEAPON"));

	// An upgrade of the main weapon counts for the main augment only.
	Rifle->UpgradeSlots[0].Slots[0] = UPickupTestScope::StaticClass();
	// Writing to the slot array tells nobody, so the event is sent by hand. Scope is now held, and
	// the first fit moves on to Grip.
	HostCharacter()->OnWeaponUpgraded.Broadcast(Rifle);
	EXPECT_EQ(UpgradeName(Main), TEXT("Grip"));
	EXPECT_EQ(Melee->TextPrompt.ToString(), TEXT("NOT USABLE WITH CURRENT WEAPON"));

	// Collected, it no longer changes; a player who leaves takes the bindings along.
	Main->SetIsCollected(true);
	HostCharacter()->OnMainWeaponChanged.Broadcast(nullptr, Cast<APlayerGun>(Rifle));
	EXPECT_EQ(UpgradeName(Main), TEXT("Grip"));
	Cast<ACorvainPlayerController>(Host)->OnUnpossessDelegate.Broadcast(HostCharacter());
	EXPECT_EQ(Melee->CachedLocalPlayer, nullptr);
	// Freeing the slot and clearing the collected flag would make Scope the first fit again, so
	// staying at Grip can only mean that the event no longer arrives.
	Rifle->UpgradeSlots[0].Slots[0] = nullptr;
	Main->SetIsCollected(false);
	HostCharacter()->OnWeaponUpgraded.Broadcast(Rifle);
	EXPECT_EQ(UpgradeName(Main), TEXT("Grip")) << "no longer listening";
}

TEST_F(FWeaponUpgradeCollectibleTest, CollectingAppliesTheUpgradeAndRecordsIt)
{
	Hold({nullptr, nullptr});
	APickupTestAugment* Augment = SpawnPickup();
	ASSERT_EQ(UpgradeName(Augment), TEXT("Scope"));
	Augment->ProcessCollect(HostCharacter(), true);
	EXPECT_TRUE(Rifle->HasSlotUpgrade(UPickupTestScope::StaticClass()));

	APickupTestTimedUpgrade* Timed = SpawnPickup<APickupTestTimedUpgrade>();
	ASSERT_TRUE(Timed->CanBeCollected(HostCharacter()));
	Timed->ProcessCollect(HostCharacter(), true);
	// A timed upgrade may be running or still waiting, so both lists are counted together.
	const int32 Timers = Rifle->TimedUpgrades.Num() + Rifle->PendingTimedUpgrades.Num();
	EXPECT_EQ(Timers, 1);

	// Without a weapon of its category nothing applies, and the record says "none".
	Hold({nullptr, nullptr});
	APickupTestAugment* Melee = SpawnPickup([](APickupTestAugment& P) { P.UpgradeCategory = EWeaponCategory::MeleeWeapon; });
	EXPECT_FALSE(Melee->CanBeCollected(HostCharacter()));
	const TArray<FString>& Recorded = HostCharacter()->CachedPlayerState->Stats.WeaponUpgradesCollected;
	// The record joins the weapon's class name and the upgrade with a colon: "Scope" for the slot
	// upgrade, the pickup's class name for the timed one, not its display name "Overcharge".
	EXPECT_TRUE(Recorded.Contains(TEXT("PickupTestRifleGun:Scope")));
	EXPECT_TRUE(Recorded.Contains(TEXT("PickupTestRifleGun:PickupTestTimedUpgrade")));
}
