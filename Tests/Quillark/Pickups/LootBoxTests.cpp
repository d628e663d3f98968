// A chest in one world: opened by the host's press (its states, loot, sound, statistic,
// analytics and events), a refused interaction, a chest without loot or destroyed on opening,
// and a chest restored from its room snapshot.
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainGameplayStatics.h"
#include "EngineUtils.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MultiSpawnerComponent.h"
#include "GameFramework/PlayerController.h"
#include "LootBoxTestTypes.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "UI/Map/MinimapObject.h"
#include "UObject/Package.h"

namespace
{
	// Opens chests in a single world and measures what each opening leaves behind: events, gems,
	// posted sounds, a statistic and analytics. The counting helpers read totals for the whole
	// world and not for one chest, so a test with several chests compares differences or builds on
	// a total it already knows. A test reaches a chest by a key press, by calling its interaction
	// handler directly, or by broadcasting the trigger's failure event.
	class FLootBoxTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			// Installed before the base SetUp, so code started there already finds the recording
			// provider as the default. TearDown goes the other way round and resets the provider
			// last.
			Analytics = MakeShared<FAnalyticsProviderRecording>();
			FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
			FPickupWorldTest::SetUp();
			StartPickupManagers(World, {APickupTestGem::StaticClass()},
				TEXT(R"({"entries": {"PickupTestGem": {"biomes": {"Default": {"groups": {"LootBox": {"min_count": 1, "max_count": 1, "weight": 1}}}}}}})"));
			// Posted() compares event names, so the two sounds need different names to be counted
			// apart.
			OpenSound = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Chest_Open"));
			CannotOpenSound = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Chest_Locked"));
		}

		virtual void TearDown() override
		{
			FPickupWorldTest::TearDown();
			FAnalytics::Get().ResetDefaultConfiguredProvider();
		}

		ALootBoxTestChest* SpawnChest(ECollectibleDropGroup Group = ECollectibleDropGroup::LootBox)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ALootBoxTestChest* Chest = World->SpawnActor<ALootBoxTestChest>(HostCharacter()->GetActorLocation() + FVector(100.f, 0.f, 0.f), FRotator::ZeroRotator, Params);
			// These fields are set once SpawnActor has returned, so they shape the opening and not
			// the construction. The default group is the one the loot table has an entry for;
			// another group finds nothing to draw.
			Chest->LootGroup = Group;
			Chest->OpenSound = OpenSound;
			Chest->CannotOpenSound = CannotOpenSound;
			return Chest;
		}

		int32 Posted(const UAkAudioEvent* Sound) const
		{
			int32 Count = 0;
			// Walks the posts recorded for this world, whichever chest made them. With one opening
			// and one refusal, each sound counts 1.
			for (const FAkPostedEvent& Event : UAkAudioRecorder::Get(World)->GetPostedEvents().ToArray())
			{
				Count += Event.EventName == Sound->GetEventName() ? 1 : 0;
			}
			return Count;
		}

		int32 OpenedCount() const { return UCorvainGameplayStatics::GetThingStats(World, TEXT("LootBoxTestChest")).Counter; }
		int32 OpenAnalytics() const { return Analytics->FindEvents(TEXT("open_loot_box")).Num(); }
		int32 Gems() const
		{
			int32 Count = 0;
			for (TActorIterator<APickupTestGem> It(World); It; ++It)
			{
				++Count;
			}
			return Count;
		}

		TSharedPtr<FAnalyticsProviderRecording> Analytics;
		UAkAudioEvent* OpenSound = nullptr;
		UAkAudioEvent* CannotOpenSound = nullptr;
	};

}

TEST_F(FLootBoxTest, APressOpensTheChestOnceAndDropsItsLootWithTheOpener)
{
	ALootBoxTestChest* Chest = SpawnChest();
	// Focus is chosen while the world ticks, so a chest spawned just now needs a few steps before
	// a press can reach it.
	Step(3);
	ASSERT_EQ(HostManager()->GetFocusedInteractable(), Chest->Trigger) << "the chest beside the player takes the focus";

	Press();
	// No step runs between the press and these checks: state, events, sound, statistic and loot
	// must all be there when the press returns.
	EXPECT_TRUE(Chest->IsLootBoxOpen()) << "the native trigger step opens at once";
	EXPECT_TRUE(Chest->GetState().bServerPlayer);
	EXPECT_EQ(Chest->GetLootBoxPlayerCharacter(), HostCharacter());
	EXPECT_TRUE(Chest->Trigger->IsTemporaryDisabled());
	// The order matters: loot is spawned between "pre" and "post", and the opener is announced
	// last.
	EXPECT_EQ(Chest->Events, (TArray<FString>{TEXT("pre"), TEXT("post"), FString::Printf(TEXT("opened by %s"), *HostCharacter()->GetName())}));
	EXPECT_EQ(Chest->MinimapObject->VisibilityUpdateMode, EMinimapIconVisibilitySetting::TemporaryNotVisible);
	EXPECT_EQ(Posted(OpenSound), 1);
	EXPECT_EQ(OpenedCount(), 1);

	// An assertion and not an expectation, because the next line reads index 0.
	ASSERT_EQ(Chest->SpawnerComponent->GetSpawnedActors().Num(), 1);
	const APickupTestGem* Gem = Cast<APickupTestGem>(Chest->SpawnerComponent->GetSpawnedActors()[0].Get());
	ASSERT_NE(Gem, nullptr);
	EXPECT_EQ(Gem->GetUserPolicy(), ECollectibleUserPolicy::Everybody);
	EXPECT_FALSE(Gem->bShouldFlyOut) << "a spawned pickup stays at the chest";
	EXPECT_FALSE(Gem->bCollideWithCollectibles);

	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Events = Analytics->FindEvents(TEXT("open_loot_box"));
	ASSERT_EQ(Events.Num(), 1);
	EXPECT_EQ(Events[0]->GetAttribute(TEXT("loot_box_type")), TEXT("LootBoxTestChest"));
	// The attribute name carries the value's type as a prefix, and the value is compared as text.
	EXPECT_EQ(Events[0]->GetAttribute(TEXT("int32:loot_group")), TEXT("6"));
	EXPECT_EQ(Events[0]->GetAttribute(TEXT("loot_item_type")), TEXT("PickupTestGem"));

	Step(3);
	Press();
	// The trigger is disabled by now, so the press may never get to the chest. The direct call
	// goes past the trigger and shows that the chest itself ignores a second opening.
	Chest->OnComponentInteract(Host);
	EXPECT_EQ(Gems(), 1) << "an opened chest drops nothing again";
	EXPECT_EQ(Posted(OpenSound), 1);
	EXPECT_EQ(OpenedCount(), 1);
}

TEST_F(FLootBoxTest, ARefusedInteractionOnlyPlaysTheCannotOpenSound)
{
	ALootBoxTestChest* Chest = SpawnChest();
	// Broadcasts the trigger's failure event directly, so no real reason for a refusal has to be
	// set up.
	Chest->Trigger->OnInteractFailure.Broadcast(Host);
	EXPECT_EQ(Posted(CannotOpenSound), 1);
	EXPECT_FALSE(Chest->IsLootBoxOpen());
	EXPECT_EQ(Chest->GetLootBoxPlayerCharacter(), nullptr);
	EXPECT_TRUE(Chest->Events.IsEmpty());
	EXPECT_EQ(Gems(), 0);
}

TEST_F(FLootBoxTest, AChestWithoutLootStillEndsItsOpeningAndOneDestroyedOnOpeningGoes)
{
	struct FCase
	{
		const TCHAR* Name;
		ECollectibleDropGroup Group;
		bool bDestroy;
		int32 ExpectedGems;
	};
	// ExpectedGems also serves as the expected number of analytics events, since each drawn copy
	// records one: 0 without a loot group, 1 for the chest that is destroyed.
	const FCase Cases[] = {{TEXT("no loot group"), ECollectibleDropGroup::UNKNOWN, false, 0}, {TEXT("destroyed when opened"), ECollectibleDropGroup::LootBox, true, 1}};
	for (const FCase& Case : Cases)
	{
		ALootBoxTestChest* Chest = SpawnChest(Case.Group);
		Chest->bDestroyWhenOpened = Case.bDestroy;
		// Chests and gems of an earlier case stay in the world, so each case measures only its own
		// change.
		const int32 GemsBefore = Gems();
		const int32 AnalyticsBefore = OpenAnalytics();
		Chest->OnComponentInteract(Host);
		// Destroy only marks the actor, and its memory remains until garbage collection, so the
		// events of the destroyed chest can still be read here.
		EXPECT_EQ(Chest->Events, (TArray<FString>{TEXT("pre"), TEXT("post"), FString::Printf(TEXT("opened by %s"), *HostCharacter()->GetName())})) << Case.Name;
		EXPECT_EQ(Gems() - GemsBefore, Case.ExpectedGems) << Case.Name;
		EXPECT_EQ(OpenAnalytics() - AnalyticsBefore, Case.ExpectedGems) << Case.Name << ": one event per drawn copy";
		EXPECT_EQ(Chest->IsActorBeingDestroyed(), Case.bDestroy) << Case.Name;
	}
}

TEST_F(FLootBoxTest, AChestRestoredFromItsRoomSnapshotTakesOnlyTheLookOfItsState)
{
	ALootBoxTestChest* Opened = SpawnChest();
	Opened->OnComponentInteract(Host);
	FDespawnedActorInfo OpenedRecord;
	Opened->Despawnable->SaveState(OpenedRecord);
	FDespawnedActorInfo ClosedRecord;
	// This chest is saved unopened and stays closed, so the single gem counted next comes from the
	// opened one.
	SpawnChest()->Despawnable->SaveState(ClosedRecord);
	ASSERT_EQ(Gems(), 1);

	ALootBoxTestChest* Restored = SpawnChest();
	ASSERT_TRUE(Restored->Despawnable->RestoreState(OpenedRecord));
	EXPECT_TRUE(Restored->IsLootBoxOpen());
	EXPECT_EQ(Restored->GetLootBoxPlayerCharacter(), HostCharacter());
	EXPECT_TRUE(Restored->Trigger->IsTemporaryDisabled()) << "a restored open chest cannot be used";
	EXPECT_EQ(Restored->MinimapObject->VisibilityUpdateMode, EMinimapIconVisibilitySetting::TemporaryNotVisible);
	EXPECT_TRUE(Restored->Events.IsEmpty()) << "no second loot spawn";
	// This total and the three below are still those of the first opening. A restore that ran the
	// opening again would raise them to 2.
	EXPECT_EQ(Gems(), 1);
	EXPECT_EQ(Posted(OpenSound), 1);
	EXPECT_EQ(OpenedCount(), 1);
	EXPECT_EQ(OpenAnalytics(), 1);

	ALootBoxTestChest* RestoredClosed = SpawnChest();
	ASSERT_TRUE(RestoredClosed->Despawnable->RestoreState(ClosedRecord));
	EXPECT_FALSE(RestoredClosed->Trigger->IsTemporaryDisabled());
	// The closed chest must keep its ability to open: one gem from the first chest and one from
	// this make 2.
	RestoredClosed->OnComponentInteract(Host);
	EXPECT_EQ(Gems(), 2) << "a chest restored closed opens as any other";
}

TEST_F(FLootBoxTest, ARecordWithAStateNoChestHasRestoresItClosed)
{
	FDespawnedActorInfo Record;
	SpawnChest()->Despawnable->SaveState(Record);
	// The first value: the state as a 32-bit integer after its tag.
	ASSERT_GE(Record.State.Num(), 5);
	// Byte 0 is the tag, so index 1 is the low byte of the integer on a little-endian platform.
	// With the other three bytes zero, the stored state reads as 7.
	Record.State[1] = 7;
	ALootBoxTestChest* Restored = SpawnChest();
	// The unknown state does not make the restore fail: it still reports success, and the chest
	// falls back to closed.
	ASSERT_TRUE(Restored->Despawnable->RestoreState(Record));
	EXPECT_FALSE(Restored->IsLootBoxOpen());
	EXPECT_EQ(Restored->GetState().InteractionState, ELootBoxInteractionState::Closed);
}
