// The thing destruction: one thing of the kinds allowed and held is taken, maximum health only
// when nothing else is there and a slice would leave some, and the owning client is told what.
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"

namespace
{
	using EType = EInventoryThingDestructionType;

	// Drives the destruction component on the host's own character, in a single world. Each test
	// stocks the character, triggers a destruction directly or through the inventory's full-curses
	// event, steps the world, then compares the listener's records with what the character still
	// holds. SetUp replaces the loaded item definitions with two artefacts, and TearDown loads the
	// regular ones again.
	class FThingDestructionTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			// The two artefacts differ only in the ThingDestructionDisabled tag, so a different
			// outcome between the Plain and Kept cases comes from that tag.
			LoadItemDefinitionsFromObjects(ParsePickupTestJson(TEXT(R"({ "MetaMods": { "Plain": { "Type": "Artefact" },
				"Kept": { "Type": "Artefact", "ModTags": ["ThingDestructionDisabled"] } } })")).Get(), nullptr);
			Player = HostCharacter();
			Destruction = NewObject<UThingDestructionComponent>(Player);
			Destruction->RegisterComponent();
			Listener = NewObject<UThingDestructionTestListener>();
			Destruction->OnThingDestroyed.AddDynamic(Listener, &UThingDestructionTestListener::HandleDestroyed);
		}

		virtual void TearDown() override
		{
			// The definitions set in SetUp are not owned by the fixture, so they must be replaced
			// here or later tests would still find Plain and Kept.
			LoadItemDefinitions();
			FPickupWorldTest::TearDown();
		}

		APlayerCharacter* Player = nullptr;
		UThingDestructionComponent* Destruction = nullptr;
		UThingDestructionTestListener* Listener = nullptr;
	};
}

// Each case holds one kind of thing (or none); the chosen kind, what was taken and the record.
TEST_F(FThingDestructionTest, OneHeldThingOfAnAllowedKindIsTakenAndTold)
{
	struct FCase
	{
		const char* Name;
		int32 DoorKeys;
		int32 Money;
		FName Artefact;
		float UpgradePoints;
		int32 MoneyDecrease;
		float HealthDecrease;
		// An empty set means any kind is allowed, not none.
		TSet<EType> Allowed;
		bool bTaken;
		// Where bTaken is false, Type and Value are fillers that are never compared, because the
		// loop moves on before reading a record.
		EType Type;
		float Value;
	};
	const FCase Cases[] = {
		{"a door key, any kind allowed", 3, 0, NAME_None, 0.f, 0, 1.f, {}, true, EType::DoorKey, 0.f},
		{"a plain artefact", 0, 0, TEXT("Plain"), 0.f, 0, 1.f, {}, true, EType::Artefact, 0.f},
		{"only an artefact kept from destruction: health instead", 0, 0, TEXT("Kept"), 0.f, 0, 1.f, {}, true, EType::MaxHealth, 1.f},
		{"a maximum-health upgrade point", 0, 0, NAME_None, 2.f, 0, 0.f, {}, true, EType::MaxHealthUpgrade, 0.f},
		{"upgrade points that cannot change (health at its top)", 0, 0, NAME_None, -2.f, 0, 0.f, {}, false, EType::Curse, 0.f},
		{"money enough", 0, 10, NAME_None, 0.f, 10, 0.f, {}, true, EType::Money, 10.f},
		{"money below the amount, no health slice", 0, 9, NAME_None, 0.f, 10, 0.f, {}, false, EType::Curse, 0.f},
		{"health only, a slice as big as all of it", 0, 0, NAME_None, 0.f, 0, 10.f, {EType::MaxHealth}, false, EType::Curse, 0.f},
		{"the held kind not allowed", 2, 0, NAME_None, 0.f, 0, 1.f, {EType::Fragment}, false, EType::Curse, 0.f},
	};
	UInventory* Inventory = Player->Inventory;
	UHealthComponent* Health = Player->GetHealthComponent();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// ModifyKeys changes a count by an amount, so the counts are zeroed by reference first;
		// otherwise keys left by one case would add to the next.
		for (int32& Count : Inventory->Keys)
		{
			Count = 0;
		}
		Inventory->ModifyKeys(EInventoryKeyType::DoorKey, Case.DoorKeys);
		Inventory->AddMoney(Case.Money);
		Player->GetMetaModifierOwner()->DestroyAllMetaModifiers();
		// Gives the destroyed modifiers a step to go before this case spawns its own.
		Step();
		if (!Case.Artefact.IsNone())
		{
			Player->GetMetaModifierOwner()->SpawnMetaModifier(Case.Artefact);
			ASSERT_NE(Player->GetMetaModifierOwner()->GetMetaModifier(Case.Artefact), nullptr);
		}
		Health->SetMaxHealth(10.f);
		// The later check is relative to the value read back here. With 10 health, a slice of 1
		// leaves 9, while a slice of 10 would leave nothing and so is not taken.
		const float MaxBefore = Health->GetMaxHealth();
		// A negative count stands for points held while the attribute is switched off.
		Player->MaxHealthUpgrade->MaxValue = 5.f;
		Player->MaxHealthUpgrade->SetValue(FMath::Abs(Case.UpgradePoints));
		Player->MaxHealthUpgrade->SetActive(Case.UpgradePoints >= 0.f);
		Destruction->DestructionMaxMoneyDecrease = Case.MoneyDecrease;
		Destruction->DestructionMaxHealthDecrease = Case.HealthDecrease;
		// The listener lives through all the cases, so it is emptied for the count and for
		// Heard[0] to belong to this case alone.
		Listener->Heard.Reset();

		Destruction->DestroyThing(Case.Allowed);
		Step();
		// This has to be an ASSERT, since a missing record would make the Heard[0] access below
		// invalid.
		ASSERT_EQ(Listener->Heard.Num(), Case.bTaken ? 1 : 0);
		const bool bHealthTaken = Case.bTaken && Case.Type == EType::MaxHealth;
		// The literal 1 matches the slice of the one case that loses health, the Kept artefact; a
		// new health case with another slice would need this changed.
		EXPECT_FLOAT_EQ(Health->GetMaxHealth(), MaxBefore - (bHealthTaken ? 1.f : 0.f));
		if (!Case.bTaken)
		{
			EXPECT_EQ(Inventory->GetKeyAmount(EInventoryKeyType::DoorKey), Case.DoorKeys) << "nothing taken";
			EXPECT_EQ(Inventory->GetMoney(), Case.Money);
			// The switched-off case, -2, was stored as 2 points and must still read 2.
			EXPECT_FLOAT_EQ(Player->MaxHealthUpgrade->GetValue(), FMath::Abs(Case.UpgradePoints));
			continue;
		}
		const FInventoryThingDestruction& Record = Listener->Heard[0];
		EXPECT_EQ(Record.Type, Case.Type);
		EXPECT_FLOAT_EQ(Record.Value, Case.Value);
		// Only a destroyed artefact is named in the record. The Kept case holds an artefact but
		// loses health, so its record must carry no name.
		EXPECT_EQ(Record.MetaModifierCodeName, Case.Type == EType::Artefact ? Case.Artefact : NAME_None);
		EXPECT_EQ(Record.WeaponClass.Get(), nullptr);
		EXPECT_EQ(Inventory->GetKeyAmount(EInventoryKeyType::DoorKey), Case.DoorKeys - (Case.Type == EType::DoorKey ? 1 : 0)) << "one key at a time";
		EXPECT_EQ(Inventory->GetMoney(), Case.Money - (Case.Type == EType::Money ? Case.MoneyDecrease : 0));
		// No Abs is needed here, because the only negative count belongs to a case that has
		// already left the loop. Two points become 1 when an upgrade is taken.
		EXPECT_FLOAT_EQ(Player->MaxHealthUpgrade->GetValue(), Case.UpgradePoints - (Case.Type == EType::MaxHealthUpgrade ? 1.f : 0.f));
		if (!Case.Artefact.IsNone())
		{
			const UMetaModifierBaseComponent* Held = Player->GetMetaModifierOwner()->GetMetaModifier(Case.Artefact);
			// A taken artefact may be gone from its owner or still listed while it is being
			// destroyed, and both count as taken. For Kept the right side is false, so it must
			// still be held and intact.
			EXPECT_EQ(Held == nullptr || Held->IsBeingDestroyed(), Case.Type == EType::Artefact);
		}
	}
}

// A full set of curses takes a thing of any kind, through the one binding the component keeps
// however often it begins play.
TEST_F(FThingDestructionTest, AFullSetOfCursesTakesOneThingOnce)
{
	// A second binding would show below: both fragments would be taken and two records heard,
	// instead of one record and one fragment left.
	Destruction->BeginPlay();
	Player->Inventory->ModifyKeys(EInventoryKeyType::Fragment, 2);
	// The event is broadcast by hand, so no curses have to be collected to reach the component's
	// handler.
	Player->Inventory->OnInventoryCursesFull.Broadcast(Player->Inventory);
	Step();
	ASSERT_EQ(Listener->Heard.Num(), 1);
	EXPECT_EQ(Listener->Heard[0].Type, EType::Fragment);
	EXPECT_EQ(Player->Inventory->GetKeyAmount(EInventoryKeyType::Fragment), 1);
}
