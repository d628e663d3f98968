// The weapon pickup in one world: its weapon object, the hold while the player's weapon is full,
// collection into the player's hands with the rolled traits, the variants it unlocks, and what
// it refuses a player who may not change weapons or who plays alone.
#include "Dom/JsonObject.h"
#include "Game/Components/Interactable.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Components/InteractionArgs.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "PickupWorldTest.h"
#include "WeaponPickupTestTables.h"
#include "WeaponPickupTestTypes.h"

namespace
{
	// Gives each test a fresh world with the host player in it, plus the fixed two-trait tables,
	// so the traits a pickup rolls are known in advance.
	class FWeaponCollectibleTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			// The tables must be in place before a pickup is spawned, since the pickup rolls its
			// traits when its play begins.
			Tables = MakeUnique<FWeaponPickupTestTables>();
		}

		virtual void TearDown() override
		{
			// Destroying the tables object puts the process-wide tables back, so later tests do
			// not roll from this one's.
			Tables.Reset();
			FPickupWorldTest::TearDown();
		}

		template <class T = APickupTestRifle_C>
		T* SpawnPickup(const FVector& Offset = FVector(100.f, 0.f, 0.f))
		{
			FActorSpawnParameters Params;
			// The pickup stands close to the player, so spawning must not fail or shift because of
			// an overlap.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return World->SpawnActor<T>(HostCharacter()->GetActorLocation() + Offset, FRotator::ZeroRotator, Params);
		}

		void Focus(AWeaponCollectible* Pickup) { Pickup->OnCollectibleGainFocus(Cast<ACorvainPlayerController>(Host)); }

		// The interaction interface is implemented by the pickup's detector component, so the call
		// goes to that and not to the pickup.
		FInteractionArgs ArgsFor(AWeaponCollectible* Pickup) const { return IInteractable::Execute_GetInteractArgs(Pickup->CollectorDetector, Host); }

		TUniquePtr<FWeaponPickupTestTables> Tables;
	};

	FString TraitsOf(const AActor* Weapon) { return DescribePickupTestTraits(Weapon); }
}

TEST_F(FWeaponCollectibleTest, TheHostMakesTheWeaponOnceHiddenOnThePickupWithTheRolledTraits)
{
	APickupTestRifle_C* Pickup = SpawnPickup();
	ASSERT_NE(Pickup, nullptr);
	APlayerWeapon* Weapon = Pickup->WeaponObject;
	ASSERT_TRUE(IsValid(Weapon)) << "made at begin play through the local relay";
	EXPECT_TRUE(Weapon->IsA<APickupTestRifleGun>());
	EXPECT_TRUE(Weapon->IsHidden());
	EXPECT_EQ(Weapon->GetOwner(), Pickup);
	EXPECT_EQ(Weapon->GetAttachParentActor(), Pickup);
	EXPECT_EQ(Weapon->HasBeenSetupForPlayer, nullptr);
	EXPECT_EQ(Pickup->MetaModifiers.Num(), 2);
	// The first number is the drop rate modifier and the second the movement multiplier. Each
	// trait sets one and leaves the other at its default (0 and 1), so Keen reads "0.5 1" and
	// Heavy "0 2". Sorting puts Heavy first.
	EXPECT_EQ(TraitsOf(Weapon), TEXT("Heavy 0 2, Keen 0.5 1")) << *TraitsOf(Weapon);
	EXPECT_EQ(Weapon->SpawnArgs, Pickup->WeaponSpawnArgs);
	EXPECT_FALSE(Pickup->CanBeCollected(HostCharacter())) << "not set up for anybody yet";

	// Focus sets the same weapon up for the player; nothing is rolled or made again.
	const TArray<FSpawnArg> Rolled = Pickup->WeaponSpawnArgs;
	Focus(Pickup);
	EXPECT_EQ(Pickup->WeaponObject, Weapon);
	EXPECT_EQ(Weapon->HasBeenSetupForPlayer, HostCharacter());
	EXPECT_EQ(Pickup->WeaponSpawnArgs, Rolled);
	EXPECT_TRUE(Pickup->CanBeCollected(HostCharacter()));
	// With a weapon object already there the call still reports success, and the next check shows
	// it kept the same object.
	EXPECT_TRUE(Pickup->TrySpawnWeaponObject(HostCharacter()));
	EXPECT_EQ(Pickup->WeaponObject, Weapon);
	EXPECT_EQ(Pickup->GetUpgradeSlotCount(), 2);

	TArray<FWeaponMetaModifierData> Shown;
	// The filter names one type; of the two rolled traits only Keen has it, so Heavy is left out.
	Pickup->GetModsOfTypes(Shown, {EMetaModifierType::WeaponMod_Pos_Req}, HostCharacter());
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0].CodeName, FName(TEXT("Keen")));
	EXPECT_TRUE(Shown[0].bIsEnabled);
	// An unknown code name gives back a disabled entry of type Artefact instead of failing.
	EXPECT_EQ(AWeaponCollectible::GetModByCodeName(FName(TEXT("Nope"))).Type, EMetaModifierType::Artefact);
	EXPECT_FALSE(AWeaponCollectible::GetModByCodeName(FName(TEXT("Nope"))).bIsEnabled);
}

TEST_F(FWeaponCollectibleTest, CollectingPutsThatWeaponInTheHandsAndUnlocksTheVariantsThatExist)
{
	struct FCase
	{
		UClass* Pickup;
		// Class names, sorted and joined with a space; empty when nothing is unlocked.
		const TCHAR* Unlocked;
	};
	const FCase Cases[] = {
		{APickupTestRifle_C::StaticClass(), TEXT("PickupTestRifle_Improved_C PickupTestRifle_Shop_C")},
		{APickupTestRifle_Improved_C::StaticClass(), TEXT("PickupTestRifle_Improved_Shop_C")},
		// "PickupTestRifle_Shop_Improved_C" does not exist.
		{APickupTestRifle_Shop_C::StaticClass(), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		// Unlocks add up in the inventory, so without this a later case would also see the names
		// of the earlier ones.
		HostCharacter()->Inventory->SaveData.UnlockedItems.Reset();
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AWeaponCollectible* Pickup = World->SpawnActor<AWeaponCollectible>(Case.Pickup, FTransform(HostCharacter()->GetActorLocation() + FVector(100.f, 0.f, 0.f)), Params);
		ASSERT_NE(Pickup, nullptr);
		Focus(Pickup);
		// Taken before collecting, because the pickup lets go of its pointer when the weapon
		// passes to the player.
		APlayerWeapon* Weapon = Pickup->WeaponObject;
		Pickup->ProcessCollect(HostCharacter(), true);
		EXPECT_TRUE(Pickup->IsCollected());
		EXPECT_EQ(Pickup->WeaponObject, nullptr);
		// From the second case on the player already holds the weapon of the case before, so this
		// also shows that the new one takes its place.
		EXPECT_EQ(HostCharacter()->GetCurrentWeapon(EWeaponCategory::MainWeapon), Weapon) << *Case.Pickup->GetName();
		EXPECT_EQ(Weapon->GetOwner(), HostCharacter());
		EXPECT_EQ(TraitsOf(Weapon), TEXT("Heavy 0 2, Keen 0.5 1")) << *TraitsOf(Weapon);
		TArray<FString> Unlocked;
		for (const FName& Name : HostCharacter()->Inventory->SaveData.UnlockedItems)
		{
			Unlocked.Add(Name.ToString());
		}
		Unlocked.Sort();
		EXPECT_EQ(FString::Join(Unlocked, TEXT(" ")), Case.Unlocked) << *Case.Pickup->GetName();
		Step(1);
	}
}

TEST_F(FWeaponCollectibleTest, TheHoldIsLongerOnlyWhileThePlayersWeaponOfThatCategoryIsFull)
{
	// The gun's constructor makes one group of two empty slots, so the held weapon starts with
	// room.
	APlayerWeapon* Held = HostCharacter()->SpawnAndCollectWeapon(APickupTestRifleGun::StaticClass(), {}, {}, true);
	ASSERT_NE(Held, nullptr);
	APickupTestRifle_C* Pickup = SpawnPickup();
	Focus(Pickup);
	EXPECT_EQ(Pickup->CollectionDelay, 0.f) << "two free slots";
	Held->UpgradeSlots[0].Slots = {UPickupTestScope::StaticClass(), UPickupTestGrip::StaticClass()};
	// The delay is worked out on gaining focus, so each change to the slots needs a new focus
	// before it is read.
	Focus(Pickup);
	EXPECT_EQ(Pickup->CollectionDelay, 1.f);
	// The array keeps its length of two; a null entry is what counts as a free slot.
	Held->UpgradeSlots[0].Slots[1] = nullptr;
	Focus(Pickup);
	EXPECT_EQ(Pickup->CollectionDelay, 0.f);
}

TEST_F(FWeaponCollectibleTest, APlayerWhoMayNotChangeWeaponsIsRefusedAndAloneNobodyMayClaim)
{
	APickupTestRifle_C* Pickup = SpawnPickup();
	Focus(Pickup);
	APlayerWeapon* Weapon = Pickup->WeaponObject;
	EXPECT_NE(ArgsFor(Pickup).ModeSecondary, EInteractionMode::Action) << "no claim in a game of one";
	EXPECT_FALSE(IInteractable::Execute_SecondaryInteract(Pickup->CollectorDetector, Host));
	// The refused secondary interaction leaves the weapon object on the pickup.
	EXPECT_EQ(Pickup->WeaponObject, Weapon);

	UMetaModifierComponent* NoWeapons = NewObject<UMetaModifierComponent>(HostCharacter());
	NoWeapons->CodeName = TEXT("TestModifier");
	NoWeapons->bNoWeaponPickups = true;
	NoWeapons->RegisterComponent();
	NoWeapons->Attach();
	// The checks below mean something only if the modifier has taken effect, so the test stops
	// here otherwise.
	ASSERT_FALSE(HostCharacter()->CanChangeWeapon());
	// The weapon was set up for this player by the focus above, which is otherwise enough to
	// collect it, so the refusal comes from the modifier.
	EXPECT_FALSE(Pickup->CanBeCollected(HostCharacter()));
	const FInteractionArgs Args = ArgsFor(Pickup);
	EXPECT_EQ(Args.Prompt.ToString(), TEXT("CANNOT CHANGE WEAPONS"));
	EXPECT_EQ(Args.ModeSecondary, EInteractionMode::Blocked);
	EXPECT_EQ(Args.Mode, EInteractionMode::Blocked) << "the base blocks what cannot be collected";
}
