// The inventory's level-change buffer: written by one player's inventory and read into a fresh
// one, checked against an independent reader of the layout, and refused whole when it is
// truncated or names impossible counts; and the inventory's part of a suspended run.
#include "CorvainHelperLibrary.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cstring>

namespace
{
	// Carries a run from one player's inventory to another's through a byte buffer or a save
	// record, and compares the two sides. Source belongs to the host and is filled with a varied
	// run, while Fresh belongs to a second player in the same world. Write and Read use the same
	// SerializePersistentData call, whose direction depends on the archive. Describe turns an
	// inventory into text that can be compared between inventories and with the output of an
	// outside script.
	class FInventoryCarryOverTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			// Loaded before any modifier is spawned, because the tests spawn "Gift" and "Plain" by
			// these names.
			LoadItemDefinitionsFromObjects(ParsePickupTestJson(TEXT(R"({ "MetaMods": { "Gift": { "Type": "Artefact" }, "Plain": { "Type": "Artefact" } } })")).Get(), nullptr);
			Source = HostCharacter()->Inventory;
			Fresh = SpawnFreshPlayer()->Inventory;
		}

		virtual void TearDown() override
		{
			// The item definitions were replaced for this test and are loaded again here, so later
			// tests don't see the two made-up modifiers.
			LoadItemDefinitions();
			FPickupWorldTest::TearDown();
		}

		APlayerCharacter* SpawnFreshPlayer()
		{
			FActorSpawnParameters Params;
			// The second player has to exist whatever stands at its spawn point, as SetUp reads
			// its inventory at once.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return World->SpawnActor<APlayerCharacter>(FVector(0.f, 500.f, 0.f), FRotator::ZeroRotator, Params);
		}

		// A run worth carrying: counters, two meta-modifiers (one with a changed value), two X-rays
		// and a null one, two carried items and three skill nodes.
		void FillSource()
		{
			for (int32 Index = 0; Index < UInventory::KeyTypeCount; ++Index)
			{
				// Each counter gets a different value, so swapped or shifted counters show up in a
				// comparison.
				Source->Keys[Index] = Index + 1;
			}
			UMetaModifierOwnerComponent* Owner = HostCharacter()->GetMetaModifierOwner();
			Owner->SpawnMetaModifier(TEXT("Gift"));
			Owner->SpawnMetaModifier(TEXT("Plain"));
			// One value that differs from the class defaults: modifiers travel as their changes,
			// and this gives the buffer a change to carry.
			Cast<UMetaModifierComponent>(Owner->GetMetaModifier(TEXT("Plain")))->MovementSpeedMultiplier = 1.25f;
			// The null sits between two classes, so a reader that dropped it would shift the entry
			// after it.
			Source->XRays = {APickupTestGem::StaticClass(), nullptr, APickupTestRelic::StaticClass()};
			Source->CollectItem(APickupTestGem::StaticClass(), APickupTestItem::StaticClass(), nullptr);
			Source->CollectItem(APickupTestRelic::StaticClass(), APickupTestItem::StaticClass(), nullptr);
			// The nodes cover a plain one, one with another mode and slot, and an empty one with
			// no name and slot -1.
			Source->SkillData.Nodes = {{TEXT("Dash"), ESkillNodeMode::Equipped, 0}, {TEXT("Guard"), ESkillNodeMode::SuperCharged, 2}, {NAME_None, ESkillNodeMode::None, -1}};
		}

		TArray<uint8> Write(UInventory* Inventory)
		{
			TArray<uint8> Bytes;
			FMemoryWriter Writer(Bytes);
			// FMemoryWriter is a saving archive, so this call appends the inventory's state to
			// Bytes.
			Inventory->SerializePersistentData(Writer);
			return Bytes;
		}

		// Reads the bytes into the inventory; true when the archive reports no error.
		bool Read(UInventory* Inventory, const TArray<uint8>& Bytes)
		{
			FMemoryReader Reader(Bytes);
			Inventory->SerializePersistentData(Reader);
			// A refused buffer is reported through the archive's error flag, as the call itself
			// returns nothing to check here.
			return !Reader.IsError();
		}

		// What the inventory carries, in the layout's order, as the reference script prints it.
		FString Describe(UInventory* Inventory) const
		{
			// The order and wording of the lines are a contract with the reference script, whose
			// output is compared as text; a change here needs the same change there.
			TArray<FString> Lines;
			TArray<FString> Keys;
			for (int32 Key : Inventory->Keys)
			{
				Keys.Add(FString::FromInt(Key));
			}
			Lines.Add(TEXT("keys ") + FString::Join(Keys, TEXT(" ")));
			TArray<UMetaModifierBaseComponent*> Modifiers;
			Inventory->GetMetaModifiers(Modifiers);
			Lines.Add(FString::Printf(TEXT("counts %d %d %d"), Modifiers.Num(), Inventory->XRays.Num(), Inventory->GetItems().Num()));
			for (const FSkillNodeInfo& Node : Inventory->SkillData.Nodes)
			{
				Lines.Add(FString::Printf(TEXT("node %s %d %d"), *Node.CodeName.ToString(), static_cast<int32>(Node.Mode), Node.Slot));
			}
			for (UMetaModifierBaseComponent* Modifier : Modifiers)
			{
				TArray<uint8> Blob;
				// The blob holds what differs from the class defaults. Its size alone is printed,
				// so two different values of equal size look the same here, and the tests that
				// care about a value check it separately.
				UCorvainHelperLibrary::SerializeObjectChanges(Modifier, GetDefault<UMetaModifierComponent>(), Blob);
				Lines.Add(FString::Printf(TEXT("blob %d"), Blob.Num()));
			}
			for (const TSubclassOf<ACollectibleBase>& XRay : Inventory->XRays)
			{
				// GetPathNameSafe gives "None" for a null class, so null entries get a line too.
				Lines.Add(TEXT("x-ray ") + GetPathNameSafe(XRay.Get()));
			}
			for (const AActor* Item : Inventory->GetItems())
			{
				// Items are described by class, since the two inventories hold different actors.
				Lines.Add(TEXT("item ") + Item->GetClass()->GetPathName());
			}
			return FString::Join(Lines, TEXT("\n"));
		}

		UInventory* Source = nullptr;
		UInventory* Fresh = nullptr;
	};
}

TEST_F(FInventoryCarryOverTest, AWrittenRunReadsBackIntoAFreshInventory)
{
	FillSource();
	const TArray<uint8> Bytes = Write(Source);
	ASSERT_TRUE(Read(Fresh, Bytes));
	EXPECT_EQ(Fresh->Keys, Source->Keys);
	EXPECT_EQ(Fresh->XRays, Source->XRays) << "the null entry stays a null entry";
	EXPECT_EQ(Describe(Fresh), Describe(Source)) << TCHAR_TO_UTF8(*Describe(Fresh)) << "\n----\n" << TCHAR_TO_UTF8(*Describe(Source));
	const UMetaModifierComponent* Plain = Cast<UMetaModifierComponent>(Fresh->GetMetaModifier(TEXT("Plain")));
	ASSERT_NE(Plain, nullptr);
	// Checked by value because Describe shows no more than the size of a modifier's changes.
	EXPECT_FLOAT_EQ(Plain->MovementSpeedMultiplier, 1.25f);
	// The restored modifier must belong to the reading player, not to the one that wrote it.
	EXPECT_EQ(Plain->GetOwner(), Fresh->GetOwner());
	for (const AActor* Item : Fresh->GetItems())
	{
		EXPECT_NE(Item, nullptr);
		EXPECT_FALSE(Source->GetItems().Contains(Item)) << "new actors of the carried classes";
	}
	// The strictest check of the round trip: anything lost, added or reordered while reading would
	// change the second buffer.
	EXPECT_EQ(Write(Fresh), Bytes) << "what was read writes the same buffer";
}

// Every listener of a connection recomputes from its whole set: a buffer read into a player who
// already holds modifiers tells them once, of the restored set, not of each one destroyed and made.
TEST_F(FInventoryCarryOverTest, ReadingIntoAPlayerWithModifiersTellsTheListenersOnceOfTheRestoredSet)
{
	FillSource();
	const TArray<uint8> Bytes = Write(Source);
	APlayerCharacter* Next = Cast<APlayerCharacter>(Fresh->GetOwner());
	// This "Gift" has to be replaced by the read, not kept beside the restored one.
	Next->GetMetaModifierOwner()->SpawnMetaModifier(TEXT("Gift"));
	UMetaModifierConnectionRecorder* Recorder = NewObject<UMetaModifierConnectionRecorder>();
	// Watching starts after the spawn above, so the events of that spawn are not recorded.
	Recorder->Watch(Next->GetMetaModifierConnection());
	ASSERT_TRUE(Read(Fresh, Bytes));
	// One event of each kind, with the size of the restored set: 2. An event raised while the old
	// modifier went and the new ones came would add entries with other counts.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("connections 2"), TEXT("modifiers 2")}));
}

// The modifiers a read replaces leave the owner's events, and the restored ones join them in the
// buffer's order after every other listener, read after read.
TEST_F(FInventoryCarryOverTest, AReadReplacesTheModifiersOnTheOwnersEvents)
{
	// Modifiers whose settings bind them to the events watched here.
	LoadItemDefinitionsFromObjects(ParsePickupTestJson(TEXT(R"({ "MetaMods": {
		"Gift": { "Type": "Artefact", "ConsumeItemsUntilRemoved": 9, "KeysUsedUntilRemoved": 9, "LootSpawnWeightGroup": "Enemy", "EventA": { "Type": "EnterLowHealth" } },
		"Plain": { "Type": "Artefact", "ConsumeItemsUntilRemoved": 9, "KeysUsedUntilRemoved": 9, "LootSpawnWeightGroup": "Enemy", "EventA": { "Type": "ExitLowHealth" } } } })")).Get(), nullptr);
	// Follows the new definitions, so the modifiers in the buffer are spawned with the settings
	// that bind them.
	FillSource();
	const TArray<uint8> Bytes = Write(Source);
	APlayerCharacter* Next = Cast<APlayerCharacter>(Fresh->GetOwner());
	// Bound to the events before the outsider joins. If a read left it in place or reused its
	// binding, it would stand in front of the outsider in the lists below.
	Next->GetMetaModifierOwner()->SpawnMetaModifier(TEXT("Gift"));
	UObject* Outsider = NewObject<UMetaModifierConnectionRecorder>();
	FScriptDelegate Outside;
	Outside.BindUFunction(Outsider, TEXT("Listen"));
	Fresh->OnInventoryItemConsume.Add(Outside);
	Fresh->OnNoConsumeKey.Add(Outside);
	// The first pass replaces a modifier spawned by hand, the second replaces those restored by
	// the first; both must leave the same lists with nothing piling up.
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		ASSERT_TRUE(Read(Fresh, Bytes)) << Pass;
		TArray<UMetaModifierBaseComponent*> Modifiers;
		Fresh->GetMetaModifiers(Modifiers);
		ASSERT_EQ(Modifiers.Num(), 2) << Pass;
		const TArray<UObject*> Restored = {Modifiers[0], Modifiers[1]};
		// The listener lists are compared whole and in order: the outsider keeps its place and the
		// restored modifiers follow in the buffer's order.
		const TArray<UObject*> AfterOutsider = {Outsider, Modifiers[0], Modifiers[1]};
		EXPECT_EQ(Fresh->OnInventoryItemConsume.GetAllObjects(), AfterOutsider) << Pass;
		EXPECT_EQ(Fresh->OnNoConsumeKey.GetAllObjects(), AfterOutsider) << Pass;
		// The player's own listeners of the other events come first, and no modifier among them.
		for (const FMulticastScriptDelegate* Event : {static_cast<const FMulticastScriptDelegate*>(&Fresh->OnNoConsumeConsumable),
				 static_cast<const FMulticastScriptDelegate*>(&Next->LootSpawner->OnSpawnLoot),
				 static_cast<const FMulticastScriptDelegate*>(&Next->GetHealthComponent()->OnLowHealthModeChanged)})
		{
			const TArray<UObject*> Objects = Event->GetAllObjects();
			TArray<UObject*> Bound;
			for (UObject* Object : Objects)
			{
				if (Object->IsA<UMetaModifierBaseComponent>())
				{
					Bound.Add(Object);
				}
			}
			// Equality rules out leftovers of replaced modifiers and double bindings as well as
			// missing ones.
			EXPECT_EQ(Bound, Restored) << Pass;
			// Guards the index Num() - 2 below.
			ASSERT_GE(Objects.Num(), 2) << Pass;
			// The restored modifiers must be the last two listeners, after the player's own.
			EXPECT_EQ(TArray<UObject*>({Objects[Objects.Num() - 2], Objects.Last()}), Restored) << Pass;
		}
		// Attaching a restored modifier again binds nothing twice: only its first binding may skip
		// the search for an existing one.
		for (UMetaModifierBaseComponent* Modifier : Modifiers)
		{
			Modifier->Attach();
		}
		EXPECT_EQ(Fresh->OnInventoryItemConsume.GetAllObjects(), AfterOutsider) << Pass;
		EXPECT_EQ(Fresh->OnNoConsumeKey.GetAllObjects(), AfterOutsider) << Pass;
	}
	// Modifiers taken off together and bound again still leave the events when detached.
	TArray<UMetaModifierBaseComponent*> Modifiers;
	Fresh->GetMetaModifiers(Modifiers);
	// Takes the modifiers off the events in one go while they stay in the inventory, so they can
	// be attached again below.
	UMetaModifierComponent::UnbindOwnerEventsOfAll(Modifiers);
	// The shared removal must pick out the modifiers and leave a foreign listener bound.
	EXPECT_EQ(Fresh->OnInventoryItemConsume.GetAllObjects(), TArray<UObject*>({Outsider}));
	for (UMetaModifierBaseComponent* Modifier : Modifiers)
	{
		Modifier->Attach();
	}
	EXPECT_EQ(Fresh->OnInventoryItemConsume.GetAllObjects(), TArray<UObject*>({Outsider, Modifiers[0], Modifiers[1]}));
	for (UMetaModifierBaseComponent* Modifier : Modifiers)
	{
		// Detaching has to find the bindings made by the second Attach, though an earlier set was
		// removed in bulk.
		Modifier->DetachFromOwner();
	}
	EXPECT_EQ(Fresh->OnInventoryItemConsume.GetAllObjects(), TArray<UObject*>({Outsider}));
	EXPECT_EQ(Fresh->OnNoConsumeKey.GetAllObjects(), TArray<UObject*>({Outsider}));
}

TEST_F(FInventoryCarryOverTest, AConnectionBatchRaisesEachSetEventOnceAtItsOutermostEnd)
{
	UMetaModifierOwnerComponent* Owner = HostCharacter()->GetMetaModifierOwner();
	Owner->SpawnMetaModifier(TEXT("Gift"));
	UMetaModifierBaseComponent* Gift = Owner->GetMetaModifier(TEXT("Gift"));
	UMetaModifierConnectionComponent* Connection = HostCharacter()->GetMetaModifierConnection();
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Change;
		// The events expected once the outer batch has ended, in the order they are raised; the
		// number is the size of the set at that time.
		TArray<FString> Expected;
	};
	// Two changes of one kind fold into one event. Removing and adding "Gift" leaves the set as it
	// was, still raises both kinds, connections first, and counts 1 because the modifier is back
	// by then.
	const FCase Cases[] = {
		{TEXT("nothing changed"), [] {}, {}},
		{TEXT("a modifier changed twice"), [&] { Gift->BroadcastModifierChanged(); Gift->BroadcastModifierChanged(); }, {TEXT("modifiers 1")}},
		{TEXT("disconnected and connected again"), [&] { Connection->RemoveMetaModifier(Gift); Connection->AddMetaModifier(Gift); }, {TEXT("connections 1"), TEXT("modifiers 1")}},
	};
	for (const FCase& Case : Cases)
	{
		UMetaModifierConnectionRecorder* Recorder = NewObject<UMetaModifierConnectionRecorder>();
		Recorder->Watch(Connection);
		{
			// The batches work by scope: the outer one lives until the closing brace after the
			// check for no events.
			FMetaModifierConnectionBatch Outer(Connection);
			{
				FMetaModifierConnectionBatch Inner(Connection);
				Case.Change();
			}
			// The inner batch has ended by now, so this shows that a nested end releases nothing.
			EXPECT_TRUE(Recorder->Events.IsEmpty()) << Case.Name << ": held until the outer batch ends";
		}
		EXPECT_EQ(Recorder->Events, Case.Expected) << Case.Name;
		// Each case has its own recorder; this one leaves the connection so that it hears nothing
		// of the cases after it.
		Connection->OnConnectionsChanged.RemoveAll(Recorder);
		Connection->OnModifiersChanged.RemoveAll(Recorder);
	}
	UMetaModifierConnectionRecorder* Recorder = NewObject<UMetaModifierConnectionRecorder>();
	Recorder->Watch(Connection);
	Gift->BroadcastModifierChanged();
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("modifiers 1")})) << "without a batch an event is raised at once";
}

// The level change goes through the player's persistent-data component, which hands the
// inventory its part; the counters carried over then win over those of the save record.
TEST_F(FInventoryCarryOverTest, ThePlayersPersistentDataCarriesTheInventoryAndItsCountersWinOverTheRecord)
{
	FillSource();
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	// Writer and reader both go through the component, so the inventory's part has to be found at
	// the right place among whatever else it writes.
	HostCharacter()->GetPersistentDataComponent()->SerializeOwnerPersistentData(Writer);
	UCorvainPersistentDataComponent* Next = Cast<APlayerCharacter>(Fresh->GetOwner())->GetPersistentDataComponent();
	FMemoryReader Reader(Bytes);
	Next->SerializeOwnerPersistentData(Reader);
	ASSERT_FALSE(Reader.IsError());
	// The flag tells that this player's state came from a level change, the case in which the
	// record below must not replace the counters.
	EXPECT_TRUE(Next->IsDataRestored());
	EXPECT_EQ(Describe(Fresh), Describe(Source));

	FInventorySaveData Record;
	// A valid record with a 9 for each key type, so it isn't passed over for having the wrong
	// number of counters.
	Record.Keys.Init(9, UInventory::KeyTypeCount);
	Fresh->ServerInitFromSaveData(Record);
	EXPECT_EQ(Fresh->Keys, Source->Keys);
}

TEST_F(FInventoryCarryOverTest, AnIndependentReaderOfTheLayoutAgrees)
{
	FillSource();
	const FString Path = FString(UTF8_TO_TCHAR(testing::TempDir().c_str())) + TEXT("inventory_carry_over.bin");
	// The script runs outside this process, so the buffer reaches it through a file.
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Write(Source), *Path));
	const FString Reference = RunPickupReferenceScript(TEXT("inventory_carry_over_reference.py"), Path);
	// Deleted before the assertion, which would leave the test early and the file behind.
	IFileManager::Get().Delete(*Path);
	ASSERT_FALSE(Reference.IsEmpty()) << "the reference script did not run";
	// The script's closing line counts the bytes it did not use; 0 means that it accounted for the
	// whole buffer.
	EXPECT_EQ(Reference, Describe(Source) + TEXT("\nleft 0"));
}

TEST_F(FInventoryCarryOverTest, ABadBufferFailsTheArchiveAndChangesNothing)
{
	FillSource();
	const TArray<uint8> Good = Write(Source);
	// Returns a copy of the good buffer with one 32-bit value overwritten, so each case is wrong
	// in a single place. memcpy is used because the offset into the bytes need not be aligned for
	// an int32.
	const auto WithInt = [&Good](int32 Offset, int32 Value) {
		TArray<uint8> Bytes = Good;
		std::memcpy(Bytes.GetData() + Offset, &Value, sizeof(Value));
		return Bytes;
	};
	// Offsets: the key count at 0, the keys, then the three counts and the node count.
	const int32 CountsAt = 4 + 4 * UInventory::KeyTypeCount;
	struct FCase
	{
		FString Name;
		TArray<uint8> Bytes;
	};
	// The cases test both limits on a count: the fixed maximum and the bytes really left in the
	// buffer. A huge count must be turned down before anything is sized by it.
	TArray<FCase> Cases = {
		{TEXT("a negative key count"), WithInt(0, -1)},
		{TEXT("more keys than allowed"), WithInt(0, UInventory::MaxPersistentKeys + 1)},
		{TEXT("more keys than bytes"), WithInt(0, 1000)},
		{TEXT("a negative meta-modifier count"), WithInt(CountsAt, -5)},
		{TEXT("more meta-modifiers than bytes"), WithInt(CountsAt, 100000)},
		{TEXT("more skill nodes than allowed"), WithInt(CountsAt + 12, UInventory::MaxPersistentSkillNodes + 1)},
	};
	// The lengths cut the buffer before the first count, inside it, halfway through the second of
	// the three counts, in the middle and one byte before the end. The last is the hardest: nearly
	// all has been read well, and still nothing may be applied.
	for (int32 Length : {0, 3, CountsAt + 6, Good.Num() / 2, Good.Num() - 1})
	{
		TArray<uint8> Truncated(Good.GetData(), Length);
		Cases.Add({FString::Printf(TEXT("truncated to %d bytes"), Length), MoveTemp(Truncated)});
	}
	// Taken once for all cases. They share one inventory, so anything a bad buffer leaves behind
	// shows up in that case and the following ones.
	const FString Before = Describe(Fresh);
	for (const FCase& Case : Cases)
	{
		EXPECT_FALSE(Read(Fresh, Case.Bytes)) << TCHAR_TO_UTF8(*Case.Name);
		EXPECT_EQ(Describe(Fresh), Before) << TCHAR_TO_UTF8(*Case.Name) << ": a fresh inventory stays fresh";
	}
}

TEST_F(FInventoryCarryOverTest, ASuspendedRunKeepsCountersPendingUnlocksAndItemsNotUsedUp)
{
	UInventoryEventRecorder* Recorder = NewObject<UInventoryEventRecorder>(GetTransientPackage());
	// Watches the inventory that loads, not the one that saves, so it records what a restored run
	// announces.
	Recorder->Watch(Fresh);
	for (int32 Index = 0; Index < UInventory::KeyTypeCount; ++Index)
	{
		Source->Keys[Index] = 10 + Index;
	}
	Source->PendingUnlockItems = {TEXT("PickupTestGem"), TEXT("PickupTestRelic")};
	// An item that isn't the test consumable; it has to be saved as well.
	Source->CollectItem(APickupTestGem::StaticClass(), APickupTestItem::StaticClass(), nullptr);
	struct FUse
	{
		bool bConsumed;
		bool bTriggered;
	};
	// Either flag alone doesn't mean used up, so the first two consumables are kept and the third,
	// with both flags, is dropped.
	for (const FUse Use : {FUse{false, true}, FUse{true, false}, FUse{true, true}})
	{
		Source->CollectItem(APickupTestRelic::StaticClass(), APickupTestConsumable::StaticClass(), nullptr);
		// The item just collected is the last in the list, so each round sets the flags of its own
		// consumable.
		UConsumableComponent* Consumable = Source->GetItems().Last()->FindComponentByClass<UConsumableComponent>();
		Consumable->bConsumed = Use.bConsumed;
		Consumable->bTriggered = Use.bTriggered;
	}
	FSerializedInventoryData Record;
	Source->SaveSerializedInventoryData(Record);
	EXPECT_EQ(Record.Keys, Source->Keys);
	EXPECT_EQ(Record.PendingUnlockItems, Source->PendingUnlockItems);
	// Each entry holds the item's class first and then the class of the pickup it came from, in
	// the order of collecting. Four items were collected and three are recorded.
	EXPECT_EQ(Record.Consumables, (TArray<FSerializedConsumableData>{{APickupTestItem::StaticClass(), APickupTestGem::StaticClass()},
										{APickupTestConsumable::StaticClass(), APickupTestRelic::StaticClass()},
										{APickupTestConsumable::StaticClass(), APickupTestRelic::StaticClass()}}))
		<< "only the consumable both consumed and triggered is left out";

	// The record comes from a file: foreign classes and odd counter lists.
	Record.Keys.SetNum(12);
	Record.Keys[1] = -4;
	// The two added entries are broken in different halves: the first has an item class that isn't
	// an item, the second a pickup class that isn't a pickup.
	Record.Consumables.Add({AActor::StaticClass(), APickupTestGem::StaticClass()});
	Record.Consumables.Add({APickupTestItem::StaticClass(), APickupTestItem::StaticClass()});
	Fresh->LoadSerializedInventoryData(Record);
	EXPECT_EQ(Fresh->Keys.Num(), UInventory::KeyTypeCount);
	// The good counter next to the negative one keeps its value, so one odd entry doesn't spoil
	// the list.
	EXPECT_EQ(Fresh->Keys[0], 10);
	EXPECT_EQ(Fresh->Keys[1], 0) << "a negative counter reads 0";
	EXPECT_EQ(Fresh->PendingUnlockItems, Source->PendingUnlockItems);
	EXPECT_TRUE(Recorder->Events.Contains(TEXT("pending PickupTestGem")) && Recorder->Events.Contains(TEXT("pending PickupTestRelic")));
	// Five entries are in the record and three come back. The assertion stops the test here on a
	// wrong count, before the index 0 below is used.
	ASSERT_EQ(Fresh->GetItems().Num(), 3) << "an actor without an item part or an item from no pickup is skipped";
	EXPECT_TRUE(Fresh->GetItems()[0]->IsA(APickupTestItem::StaticClass()));

	// Clears the events of the first load, so the check below can be met by the second one alone.
	Recorder->Events.Reset();
	// An empty record must replace the pending unlocks, not add to them, and the listeners have to
	// be told that none are left.
	Fresh->LoadSerializedInventoryData(FSerializedInventoryData());
	EXPECT_TRUE(Fresh->PendingUnlockItems.IsEmpty());
	EXPECT_TRUE(Recorder->Events.Contains(TEXT("none pending")));
}
