// The host's player hands its saved inventory over: once, again when forced; the record's
// counters are made eight in range, and the save game's weapon traits win when it is written back.
#include "CorvainSaveGame.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Controller.h"
#include "PickupWorldTest.h"

namespace
{
	class FInventorySaveSyncTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Inventory = HostCharacter()->Inventory;
			SaveGame = UCorvainSaveGame::Get(World);
		}

		UInventory* Inventory = nullptr;
		UCorvainSaveGame* SaveGame = nullptr;
	};
}

TEST_F(FInventorySaveSyncTest, TheRecordIsHandedOverOnceAndAgainWhenForced)
{
	ASSERT_NE(SaveGame, nullptr);
	EXPECT_TRUE(Inventory->IsInventoryLoaded()) << "the possessed host's player handed its record over";
	SaveGame->InventoryData.UnlockedItems = {TEXT("Saved")};
	Inventory->SyncFromSaveGame(HostCharacter()->GetController(), false);
	EXPECT_TRUE(Inventory->SaveData.UnlockedItems.IsEmpty()) << "a second hand-over waits for force";
	EXPECT_EQ(SaveGame->InventoryData.UnlockedItems, TArray<FName>{TEXT("Saved")}) << "and the record, which lacks a saved unlock, is not written back";

	SaveGame->InventoryData.UnlockedItems = {TEXT("Saved")};
	Inventory->SyncFromSaveGame(HostCharacter()->GetController(), true);
	EXPECT_EQ(Inventory->SaveData.UnlockedItems, TArray<FName>{TEXT("Saved")});
	Inventory->SyncFromSaveGame(nullptr, true);
	EXPECT_EQ(Inventory->SaveData.UnlockedItems, TArray<FName>{TEXT("Saved")}) << "no controller, no hand-over";
}

TEST_F(FInventorySaveSyncTest, CountersOfAnyLengthOrSignBecomeEightInRange)
{
	struct FCase
	{
		TArray<int32> Keys;
		TArray<int32> KeysBank;
		TArray<int32> ExpectedKeys;
		TArray<int32> ExpectedBank;
	};
	const FCase Cases[] = {
		{{0, 1, 2, 3, 4}, {0, 0, 0, 0, 0, 7}, {0, 1, 2, 3, 4, 0, 0, 0}, {0, 0, 0, 0, 0, 7, 0, 0}},
		{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0, 0}},
		{{9, 150, -3, 0, 0, 0, 0, 500}, {-5, 0, 0, 0, 0, 0, 0, 0}, {9, 99, 0, 0, 0, 0, 0, 99}, {0, 0, 0, 0, 0, 0, 0, 0}},
	};
	for (const FCase& Case : Cases)
	{
		FInventorySaveData Record;
		Record.Keys = Case.Keys;
		Record.KeysBank = Case.KeysBank;
		Inventory->ServerInitFromSaveData(Record);
		EXPECT_EQ(Inventory->Keys, Case.ExpectedKeys) << Case.Keys.Num() << " saved counters";
		EXPECT_EQ(Inventory->SaveData.Keys, Case.ExpectedKeys);
		EXPECT_EQ(Inventory->SaveData.KeysBank, Case.ExpectedBank);
	}
}

TEST_F(FInventorySaveSyncTest, TheSaveGamesWeaponTraitsSurviveTheWriteBack)
{
	ASSERT_NE(SaveGame, nullptr);
	FInventoryWeaponTraitData Trait;
	Trait.Name = TEXT("Sharp");
	Trait.UnlockedLevel = 2;
	SaveGame->InventoryData.WeaponTraits = {Trait};
	Inventory->UnlockMetaModifier(TEXT("Anything"));
	ASSERT_EQ(SaveGame->InventoryData.WeaponTraits.Num(), 1);
	EXPECT_EQ(SaveGame->InventoryData.WeaponTraits[0].UnlockedLevel, 2);
	EXPECT_EQ(SaveGame->InventoryData.UnlockedMetaModifiers, TArray<FName>{TEXT("Anything")}) << "the change reached the save game";
}

// The record is never lost: a record is written back only once the host's copy of this machine's
// latest hand-over has come (not the empty one the player starts with, nor one from before a
// forced hand-over), and never when it lacks an unlock the save game holds.
TEST_F(FInventorySaveSyncTest, TheRecordIsWrittenBackOnlyFromTheHostsCopyAndNeverLosesAnUnlock)
{
	ASSERT_NE(SaveGame, nullptr);
	SaveGame->InventoryData.UnlockedItems = {TEXT("Saved")};
	SaveGame->InventoryData.KeysBank[5] = 40;
	const FInventorySaveData Saved = SaveGame->InventoryData;
	const int32 Taken = Inventory->SaveDataHandOvers;
	ASSERT_GT(Taken, 0);

	// A hand-over on its way: what is here now is an older copy, even one that holds every unlock.
	Inventory->SaveDataHandOversSent = Taken + 1;
	Inventory->SaveData = FInventorySaveData();
	Inventory->SaveData.UnlockedItems = {TEXT("Saved"), TEXT("Stale")};
	Inventory->OnRep_SetSaveData();
	EXPECT_EQ(SaveGame->InventoryData.UnlockedItems, Saved.UnlockedItems);
	EXPECT_EQ(SaveGame->InventoryData.KeysBank, Saved.KeysBank) << "the bank is kept";

	// The host's copy has come, but without the saved unlock: not written either.
	Inventory->SaveDataHandOvers = Taken + 1;
	Inventory->SaveData.UnlockedItems = {TEXT("Other")};
	Inventory->OnRep_SetSaveData();
	EXPECT_EQ(SaveGame->InventoryData.UnlockedItems, Saved.UnlockedItems);

	// One that keeps every saved unlock is written.
	Inventory->SaveData = Saved;
	Inventory->SaveData.UnlockedItems.Add(TEXT("New"));
	Inventory->OnRep_SetSaveData();
	EXPECT_EQ(SaveGame->InventoryData.UnlockedItems, (TArray<FName>{TEXT("Saved"), TEXT("New")}));

	// A forced hand-over of a reset save takes the host's copy of the empty record.
	SaveGame->InventoryData = FInventorySaveData();
	Inventory->SyncFromSaveGame(HostCharacter()->GetController(), true);
	EXPECT_TRUE(SaveGame->InventoryData.UnlockedItems.IsEmpty());
	EXPECT_EQ(Inventory->SaveDataHandOvers, Inventory->SaveDataHandOversSent);
}
