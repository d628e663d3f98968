// The host's inventory over its meta-modifiers: the skill tree built from the definitions, its
// filters and equipping, disabled nodes, the unlocked/new/used marks, removal reports and the
// queries over the definition tables.
#include "Dom/JsonObject.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	// Four nodes (one with a super-charged variant, one never drawn at random), a curse that
	// disables a node, an artefact aimed at the other player, and two weapon variations.
	const TCHAR* const SkillArtefacts = TEXT(R"({
		"MetaMods": {
			"Dash": { "Type": "SkillTreeNode", "Category": "Offense", "Name": "Quick feet", "Description2": "Dash further", "Icon1": "/Game/Icons/Dash" },
			"DashPlus": { "Type": "SkillTreeNode", "Category": "offense" },
			"Guard": { "Type": "SkillTreeNode", "Category": "Defense" },
			"Steady": { "Type": "SkillTreeNode", "Random": 0 },
			"Odd": { "Type": "SkillTreeNode", "Category": "Passive" },
			"Gift": { "Type": "Artefact", "TargetPlayer": 1 },
			"Plain": { "Type": "Artefact" }
		},
		"Curses": { "Lame": { "Type": "Curse" } }
	})");
	// Sharp stands before Dull so that the query tests can tell definition order from the order in
	// which types are asked for.
	const TCHAR* const SkillWeapons = TEXT(R"({ "MetaMods": { "Sharp": { "Type": "WeaponMod_Pos_Free" }, "Dull": { "Type": "WeaponMod_Neg_Free" } } })");

	// Replaces the item definitions with the two small sets above, then gives each test the host's
	// inventory, the component that holds its modifiers and a log of removals. Tests change what
	// is held through the owner or the inventory and read the result back through Ids and Held.
	// The definitions are global, so TearDown must load the regular ones again or later tests
	// would see these.
	class FInventorySkillTreeTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			// Loading has to come before the SuperId is written, because the Dash node must
			// already exist in the table for the lookup to succeed.
			LoadItemDefinitionsFromObjects(ParsePickupTestJson(SkillArtefacts).Get(), ParsePickupTestJson(SkillWeapons).Get());
			// The definitions give no super-charged variant (the loader leaves it unset); the test
			// sets the one the tree's own data would.
			const_cast<FSkillTreeNode&>(GetSkillTreeNodes()[TEXT("Dash")]).SuperId = TEXT("DashPlus");
			Inventory = HostCharacter()->Inventory;
			Owner = HostCharacter()->GetMetaModifierOwner();
			Recorder = NewObject<UMetaModifierRemovalRecorder>(GetTransientPackage());
			// Both delegates write to the same log, so the order between lifted curses and removed
			// artefacts or nodes can be checked too.
			Inventory->OnCurseLifted.AddDynamic(Recorder, &UMetaModifierRemovalRecorder::CurseLifted);
			Inventory->OnArtefactRemoved.AddDynamic(Recorder, &UMetaModifierRemovalRecorder::ArtefactRemoved);
		}

		virtual void TearDown() override
		{
			LoadItemDefinitions();
			FPickupWorldTest::TearDown();
		}

		// The flags work in pairs: locked or unlocked, equipped or unequipped, random or not. For
		// unlocked nodes, a pair with one flag set narrows the result to that side. The ids come
		// back in definition order, which the expected lists rely on.
		TArray<FName> Ids(bool bLocked, bool bUnlocked, bool bEquipped, bool bUnequipped, bool bRandom = true, bool bNonRandom = true) const
		{
			TArray<FSkillTreeNode> Nodes;
			Inventory->GetSkillNodes(Nodes, bLocked, bUnlocked, bEquipped, bUnequipped, bRandom, bNonRandom);
			TArray<FName> Names;
			for (const FSkillTreeNode& Node : Nodes)
			{
				Names.Add(Node.Id);
			}
			return Names;
		}

		// Gives the code names of the modifiers the inventory holds now, in its own order. This is
		// the real effect of equipping, as opposed to the saved layout.
		TArray<FName> Held() const
		{
			TArray<UMetaModifierBaseComponent*> Modifiers;
			Inventory->GetMetaModifiers(Modifiers);
			TArray<FName> Names;
			for (const UMetaModifierBaseComponent* Modifier : Modifiers)
			{
				Names.Add(Modifier->CodeName);
			}
			return Names;
		}

		UInventory* Inventory = nullptr;
		UMetaModifierOwnerComponent* Owner = nullptr;
		UMetaModifierRemovalRecorder* Recorder = nullptr;
	};
}

TEST_F(FInventorySkillTreeTest, NodesAreBuiltFromTheirDefinitions)
{
	FSkillTreeNode Dash;
	ASSERT_TRUE(UInventory::GetSkillNodeByName(TEXT("Dash"), Dash));
	EXPECT_EQ(Dash.Category, ESkillNodeCategory::Offense);
	EXPECT_EQ(Dash.VisibleName.ToString(), TEXT("Quick feet"));
	EXPECT_EQ(Dash.VisibleDescription.ToString(), TEXT("Dash further"));
	EXPECT_EQ(Dash.Icon.ToString(), TEXT("/Game/Icons/Dash"));
	// The definition says nothing about this cost, so the value checked is the node's default.
	EXPECT_EQ(Dash.SuperCostKeyType, EInventoryKeyType::Fragment);
	struct FCase
	{
		const TCHAR* Id;
		// DashPlus spells its category in lower case and still becomes an offense node, so the
		// match ignores case.
		ESkillNodeCategory Category;
	};
	// Without a category, or with one the game does not know, a node is an activation node.
	const FCase Cases[] = {{TEXT("DashPlus"), ESkillNodeCategory::Offense}, {TEXT("Guard"), ESkillNodeCategory::Defense},
		{TEXT("Steady"), ESkillNodeCategory::Activation}, {TEXT("Odd"), ESkillNodeCategory::Activation}};
	for (const FCase& Case : Cases)
	{
		FSkillTreeNode Node;
		ASSERT_TRUE(Inventory->GetSkillNode(Case.Id, Node)) << Case.Id;
		EXPECT_EQ(Node.Category, Case.Category) << Case.Id;
	}
	EXPECT_FALSE(UInventory::GetSkillNodeByName(TEXT("Gift"), Dash)) << "an artefact is no node";
	EXPECT_TRUE(UInventory::IsSkillNodeRandom(TEXT("Dash"))) << "no \"Random\" argument";
	// An unknown name counts as random, like a node without the argument; Steady's explicit 0 is
	// what turns it off.
	EXPECT_TRUE(UInventory::IsSkillNodeRandom(TEXT("Nobody")));
	EXPECT_FALSE(UInventory::IsSkillNodeRandom(TEXT("Steady")));
}

TEST_F(FInventorySkillTreeTest, TheFiltersSelectByLockEquipAndRandomness)
{
	// The names go straight into the record, which leaves DashPlus and Odd as the locked nodes.
	Inventory->SaveData.UnlockedMetaModifiers = {TEXT("Dash"), TEXT("Guard"), TEXT("Steady")};
	// Only the super-charged variant is held, and that must make Dash itself count as equipped.
	Owner->SpawnMetaModifier(TEXT("DashPlus"));
	struct FCase
	{
		bool bLocked, bUnlocked, bEquipped, bUnequipped, bRandom, bNonRandom;
		TArray<FName> Expected;
	};
	// The first row finds the locked nodes with both equip flags off. The second sets every flag
	// and still lists just the unlocked nodes, so locked ones do not join a query that also asks
	// about equipping. The last row asks for neither lock state and gets nothing.
	const FCase Cases[] = {
		{true, false, false, false, true, true, {TEXT("DashPlus"), TEXT("Odd")}},
		{true, true, true, true, true, true, {TEXT("Dash"), TEXT("Guard"), TEXT("Steady")}},
		{false, true, true, false, true, true, {TEXT("Dash")}},
		{false, true, false, true, true, true, {TEXT("Guard"), TEXT("Steady")}},
		{false, true, false, true, true, false, {TEXT("Guard")}},
		{false, true, false, true, false, true, {TEXT("Steady")}},
		{false, false, true, true, true, true, {}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Ids(Case.bLocked, Case.bUnlocked, Case.bEquipped, Case.bUnequipped, Case.bRandom, Case.bNonRandom), Case.Expected)
			<< Case.bLocked << Case.bUnlocked << Case.bEquipped << Case.bUnequipped << Case.bRandom << Case.bNonRandom;
	}
	EXPECT_EQ(Inventory->GetSkillNodeCount(false, true, false, true), 2);
	// The second argument decides whether a held super-charged variant counts. Dash is equipped
	// through DashPlus alone, so the answer changes with it.
	EXPECT_TRUE(Inventory->IsSkillNodeEquipped(TEXT("Dash"), true));
	EXPECT_FALSE(Inventory->IsSkillNodeEquipped(TEXT("Dash"), false));
	EXPECT_TRUE(Inventory->IsSkillNodeSuperCharged(TEXT("Dash")));
}

TEST_F(FInventorySkillTreeTest, EquippingSuperChargingAndTakingOffChangeTheHeldModifiers)
{
	struct FStep
	{
		const TCHAR* Id;
		ESkillNodeMode Mode;
		TArray<FName> Held;
	};
	// The steps share one inventory, so their order matters. Equipping Dash twice keeps one copy,
	// super-charging swaps it for DashPlus, and equipping again does not step back down. Guard has
	// no super-charged variant and Gift is not a node, so those requests change nothing.
	const FStep Steps[] = {
		{TEXT("Dash"), ESkillNodeMode::Equipped, {TEXT("Dash")}},
		{TEXT("Dash"), ESkillNodeMode::Equipped, {TEXT("Dash")}},
		{TEXT("Dash"), ESkillNodeMode::SuperCharged, {TEXT("DashPlus")}},
		{TEXT("Dash"), ESkillNodeMode::Equipped, {TEXT("DashPlus")}},
		{TEXT("Dash"), ESkillNodeMode::None, {}},
		{TEXT("Guard"), ESkillNodeMode::SuperCharged, {}},
		{TEXT("Gift"), ESkillNodeMode::Equipped, {}},
		{TEXT("Guard"), ESkillNodeMode::Equipped, {TEXT("Guard")}},
		{TEXT("Guard"), ESkillNodeMode::None, {}},
	};
	for (const FStep& Step : Steps)
	{
		Inventory->ModifySkillNode({Step.Id, Step.Mode, 3});
		EXPECT_EQ(Held(), Step.Held) << Step.Id << " mode " << static_cast<int32>(Step.Mode);
	}
	EXPECT_TRUE(Inventory->SkillData.Nodes.IsEmpty()) << "the layout is not changed";
	// The first removal comes from the swap to DashPlus, the other two from taking a node off.
	// Steps that changed nothing add no report.
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("removed Dash"), TEXT("removed DashPlus"), TEXT("removed Guard")}));
	// A node missing from the saved layout comes back as a default entry, not as an error: no mode
	// and slot -1.
	const FSkillNodeInfo Unsaved = Inventory->GetSavedSkillTreeNode(TEXT("Guard"));
	EXPECT_EQ(Unsaved.Mode, ESkillNodeMode::None);
	EXPECT_EQ(Unsaved.Slot, -1);
}

TEST_F(FInventorySkillTreeTest, AHeldCurseDisablesItsNodeAndItsLiftIsReported)
{
	Owner->SpawnMetaModifier(TEXT("Lame"));
	UMetaModifierComponent* Curse = Cast<UMetaModifierComponent>(Inventory->GetMetaModifier(TEXT("Lame")));
	ASSERT_NE(Curse, nullptr);
	// The curse is pointed at a node by hand, since its definition names none. It aims at DashPlus
	// and not at Dash, so the checks can tell a node from its variant.
	Curse->DisableSkillNodeCodeName = TEXT("DashPlus");
	EXPECT_FALSE(Inventory->IsSkillNodeDisabled(TEXT("Dash"), false));
	EXPECT_TRUE(Inventory->IsSkillNodeDisabled(TEXT("Dash"), true)) << "its super-charged variant is";
	EXPECT_TRUE(Inventory->IsSkillNodeDisabled(TEXT("DashPlus"), false));
	EXPECT_TRUE(Inventory->IsCursed());
	EXPECT_EQ(Inventory->GetCollectedCurseCount(), 1);
	Owner->DestroyMetaModifier(TEXT("Lame"));
	// The node is free again as soon as the curse is gone; nothing has to be reset on the node.
	EXPECT_FALSE(Inventory->IsSkillNodeDisabled(TEXT("DashPlus"), false));
	// The trailing 0 is the flag sent with the event: with the last curse lifted, the inventory no
	// longer counts as cursed.
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("lifted Lame, still cursed 0")});
}

TEST_F(FInventorySkillTreeTest, UnlockedNewAndUsedMarksAreKeptOnce)
{
	Inventory->UnlockMetaModifier(TEXT("Gift"));
	Inventory->UnlockMetaModifier(TEXT("Gift"));
	EXPECT_EQ(Inventory->SaveData.UnlockedMetaModifiers, TArray<FName>{TEXT("Gift")});
	EXPECT_TRUE(Inventory->IsNewMetaModifier(TEXT("Gift"))) << "a first unlock is new";
	// This setter clears the same mark that IsNewMetaModifier reads, even though Gift is an
	// artefact and not a node.
	Inventory->SetNewSkillNode(TEXT("Gift"), false);
	EXPECT_FALSE(Inventory->IsNewMetaModifier(TEXT("Gift")));
	Inventory->SetUsedMetaModifier(TEXT("Gift"), true);
	Inventory->SetUsedMetaModifier(TEXT("Gift"), true);
	// An empty name is ignored, so the list still holds Gift alone.
	Inventory->SetUsedMetaModifier(NAME_None, true);
	EXPECT_EQ(Inventory->SaveData.UsedMetaModifiers, TArray<FName>{TEXT("Gift")});
	Inventory->SetUsedMetaModifier(TEXT("Gift"), false);
	EXPECT_FALSE(Inventory->IsUsedMetaModifier(TEXT("Gift")));
}

TEST_F(FInventorySkillTreeTest, DefinitionQueriesWalkTheirOwnTables)
{
	EXPECT_EQ(UInventory::GetModifierCodeNames(EMetaModifierType::Artefact), (TArray<FName>{TEXT("Gift"), TEXT("Plain")}));
	EXPECT_TRUE(UInventory::GetModifierCodeNames(EMetaModifierType::WeaponMod_Pos_Free).IsEmpty()) << "weapon variations are not the artefacts'";
	// The negative type is asked for first, yet Sharp leads: the result follows the definitions,
	// not the argument.
	EXPECT_EQ(UInventory::GetWeaponModifierCodeNames({EMetaModifierType::WeaponMod_Neg_Free, EMetaModifierType::WeaponMod_Pos_Free}), (TArray<FName>{TEXT("Sharp"), TEXT("Dull")}));
	TArray<FName> Spawnable;
	UInventory::GetSpawnableModifierCodeNames(EMetaModifierType::WeaponMod_Pos_Free, Spawnable);
	// This query does reach the weapon variations, unlike GetModifierCodeNames above, which
	// returned nothing for the same type.
	EXPECT_EQ(Spawnable, TArray<FName>{TEXT("Sharp")});
	// Gift sets the argument to 1. Plain leaves it out and reads false, but a name with no
	// definition at all reads true, so the two missing cases must not be merged.
	EXPECT_TRUE(UInventory::GetInventoryModifierTargetPlayer(TEXT("Gift")));
	EXPECT_FALSE(UInventory::GetInventoryModifierTargetPlayer(TEXT("Plain")));
	EXPECT_TRUE(UInventory::GetInventoryModifierTargetPlayer(TEXT("Nobody")));

	Inventory->ServerCollectArtefact(TEXT("Gift"));
	ASSERT_EQ(Inventory->GetCollectedArtefacts().Num(), 1);
	const ACorvainPlayerState* State = HostCharacter()->GetPlayerState<ACorvainPlayerState>();
	ASSERT_NE(State, nullptr);
	EXPECT_EQ(State->Stats.ArtefactsCollected, TArray<FName>{TEXT("Gift")}) << "the local player's state keeps what it took";
	EXPECT_TRUE(Inventory->HasArtefact(TEXT("Gift")));
	// Destroying the modifier through its owner is enough: the inventory stops listing the
	// artefact and reports the removal.
	Owner->DestroyMetaModifier(TEXT("Gift"));
	EXPECT_FALSE(Inventory->HasArtefact(TEXT("Gift")));
	EXPECT_EQ(Recorder->Events, TArray<FString>{TEXT("removed Gift")});
}
