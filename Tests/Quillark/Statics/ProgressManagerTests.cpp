/*
 * Tests the progress manager: which rooms players entered, explored and cleared, which rooms are
 * locked down, and how long a run has lasted. The main fixture builds a world with a host, a
 * partner and three rooms, and its tests call the manager directly on a clock set by hand. They
 * then compare its state with a log that a recorder object joins from the manager's delegates, so
 * the order of broadcasts is tested along with their content. Further tests cover analytics,
 * suspend and resume, biome changes and challenge runs. A second fixture runs a host and a client
 * to see what replicates, and a third gives a room data that asks for a lockdown.
 */
#include "CorvainGameplayStatics.h"
#include "Analytics.h"
#include "AnalyticsProviderRecording.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenRoomAttributeActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/LevelObjects/Teleport.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Player/ProgressManagerSaveData.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Net/NetPairTest.h"
#include "StaticsTestTypes.h"
#include "ProgressTestTypes.h"
#include "StaticsWorldTest.h"
#include "Components/SceneComponent.h"
#include "UObject/Package.h"
#include "World/RoomRecordsTestAccess.h"

namespace
{
	// Two players (the host's and a partner's character) and three rooms far from both.
	class FProgressManagerTest : public FStaticsWorldTest
	{
	protected:
		// The base SetUp must run first, because the world, the host and the game state used below
		// come from it. The recorder is bound last, so the log holds nothing that the earlier
		// steps broadcast.
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			// Room centres lie at X = 10000, 20000 and 30000 for indices 0, 1 and 2. The + 1 keeps
			// room 0 away from the origin, near which the partner stands, so players begin outside
			// the rooms.
			for (int32 Index = 0; Index < 3; ++Index)
			{
				AddRoom(FString::Printf(TEXT("Room%d"), Index), FVector(10000.f * (Index + 1), 0.f, 0.f), FVector(1000.f));
			}
			Partner = SpawnCharacter(FVector(0.f, 500.f, 0.f));
			PartnerState = World->SpawnActor<APlayerState>();
			PartnerState->SetPlayerId(77);
			// Tying the state to the character matters: SetPlayerRoom ignores a player state that
			// has no character, so without this line the partner's moves would leave no trace.
			Partner->SetPlayerState(PartnerState);
			Progress = GameState()->GetProgressManager();
			Recorder = NewObject<UProgressEventRecorder>(GetTransientPackage());
			// The fixture is not a UObject and dynamic delegates hold their targets weakly, so
			// nothing else keeps the recorder from garbage collection. TearDown must undo this, or
			// the object would outlive the test.
			Recorder->AddToRoot();
			Progress->OnPlayerRoomChanged.AddDynamic(Recorder, &UProgressEventRecorder::OnPlayerRoomChanged);
			Progress->OnRoomExplored.AddDynamic(Recorder, &UProgressEventRecorder::OnRoomExplored);
			Progress->OnRoomCleared.AddDynamic(Recorder, &UProgressEventRecorder::OnRoomCleared);
			Progress->OnRoomLockdownChanged.AddDynamic(Recorder, &UProgressEventRecorder::OnRoomLockdownChanged);
			Progress->OnGameplayStarted.AddDynamic(Recorder, &UProgressEventRecorder::OnGameplayStarted);
			Progress->OnGameplayEnded.AddDynamic(Recorder, &UProgressEventRecorder::OnGameplayEnded);
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FStaticsWorldTest::TearDown();
		}

		APlayerState* HostState() const { return Host->PlayerState; }

		// A named actor standing in the middle of room RoomIndex (rooms lie 10 km apart on X).
		AActor* SourceInRoom(int32 RoomIndex, const TCHAR* Name)
		{
			// The name is fixed because the recorder logs lockdown sources by name, as in "lock 1
			// by Lever". Spawning a second actor under a name still in use in the level is a fatal
			// error by default, so a test needs a different name for each source.
			FActorSpawnParameters Parameters;
			Parameters.Name = FName(Name);
			AActor* Actor = World->SpawnActor<AActor>(FVector::ZeroVector, FRotator::ZeroRotator, Parameters);
			// A plain AActor has no root component, and without one SetActorLocation does nothing.
			// The root is therefore made first and the actor moved afterwards. A RoomIndex of -3
			// gives X = -20000, which lies in no room.
			USceneComponent* Root = NewObject<USceneComponent>(Actor);
			Actor->SetRootComponent(Root);
			Root->RegisterComponent();
			Actor->SetActorLocation(FVector(10000.f * (RoomIndex + 1), 0.f, 0.f));
			return Actor;
		}

		ADoor* DoorBetween(int32 RoomA, int32 RoomB)
		{
			// The door spawns at the origin whatever its rooms are, so its link to them rests on
			// the two indices in the spawn info alone.
			ADoor* Door = World->SpawnActor<ADoor>();
			Door->RadudSpawnInfo->SetRadudSpawnInfo(RoomA, RoomB, nullptr);
			return Door;
		}

		// Writes the world clock directly without ticking, so a test can jump ahead by minutes or
		// even go backwards.
		void SetTime(double Seconds) { World->TimeSeconds = Seconds; }

		APlayerCharacter* Partner = nullptr;
		APlayerState* PartnerState = nullptr;
		UProgressManager* Progress = nullptr;
		UProgressEventRecorder* Recorder = nullptr;
	};

	// One row of the room walk table. Moves are played in order, Events is the exact joined log
	// expected, and TotalExplored is checked against both the running total and the biome's count.
	// An ExcludedRoom of -1 matches none of the rooms walked.
	struct FRoomWalkCase
	{
		const TCHAR* Name;
		TArray<TPair<bool, int32>> Moves; // (host?, room) in order
		int32 ExcludedRoom;
		const TCHAR* Events;
		TArray<int32> Explored;
		TArray<int32> Exited;
		int32 TotalExplored;
	};

	// A TSet promises no useful order, so its members are sorted before they are compared with an
	// expected array.
	TArray<int32> Sorted(const TSet<int32>& Set)
	{
		TArray<int32> Array = Set.Array();
		Array.Sort();
		return Array;
	}
}

// Moving the host to room 0 and then room 1 gives two room changes and two explorations, leaving 0
// and 1 explored, 0 exited and a count of 2. A repeated move to the same room adds neither an
// event nor a count.
TEST_F(FProgressManagerTest, PlayersWalkingThroughRoomsAreRecordedExploredAndExited)
{
	const FRoomWalkCase Cases[] = {
		{ TEXT("first entry"), { { true, 0 } }, -1, TEXT("room -1->0, explored 0"), { 0 }, {}, 1 },
		{ TEXT("re-entry changes nothing"), { { true, 0 }, { true, 0 } }, -1, TEXT("room -1->0, explored 0"), { 0 }, {}, 1 },
		{ TEXT("moving on exits the old room"), { { true, 0 }, { true, 1 } }, -1, TEXT("room -1->0, explored 0, room 0->1, explored 1"), { 0, 1 }, { 0 }, 2 },
		{ TEXT("leaving the map explores nothing"), { { true, 2 }, { true, -1 } }, -1, TEXT("room -1->2, explored 2, room 2->-1"), { 2 }, { 2 }, 1 },
		{ TEXT("an excluded room counts unannounced"), { { true, 1 } }, 1, TEXT("room -1->1"), { 1 }, {}, 1 },
		{ TEXT("the partner's room is explored once for both"), { { false, 1 }, { true, 1 } }, -1, TEXT("room -1->1, explored 1, room -1->1"), { 1 }, {}, 1 },
	};
	for (const FRoomWalkCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Progress->Reset();
		// The running total is zeroed by hand so that a row counts from zero. The biome's count
		// has no such line and relies on Reset. The log is emptied after both, so anything Reset
		// broadcasts stays out of the row.
		Progress->TotalExploredRooms = 0;
		Recorder->Events.Reset();
		// Must come before the moves, since exclusion takes effect on entry. It silences only the
		// "explored" event: the room still joins ExploredRooms and both counts go up by one.
		Progress->ExcludeRoomExploration(Case.ExcludedRoom);
		for (const TPair<bool, int32>& Move : Case.Moves)
		{
			Progress->SetPlayerRoom(Move.Key ? HostState() : PartnerState, Move.Value);
		}
		EXPECT_STREQ(*Recorder->Joined(), Case.Events);
		EXPECT_EQ(Sorted(Progress->ExploredRooms), Case.Explored);
		EXPECT_EQ(Sorted(Progress->ExitedRooms), Case.Exited);
		EXPECT_EQ(Progress->GetTotalExploredRooms(), Case.TotalExplored);
		EXPECT_EQ(Progress->GetBiomeExploredRooms(), Case.TotalExplored);
	}
}

TEST_F(FProgressManagerTest, OnlyTheLocalPlayersRoomIsTheLocalOneAndPlayersWithoutCharactersAreIgnored)
{
	Progress->SetPlayerRoom(PartnerState, 2);
	EXPECT_EQ(Progress->GetLocalPlayerRoom(), -1);
	// The partner's move shows up as the remote room while the local one stays at -1, which stands
	// for no room.
	EXPECT_EQ(Progress->GetRemotePlayerRoom(), 2);
	Progress->SetPlayerRoom(HostState(), 1);
	EXPECT_EQ(Progress->GetLocalPlayerRoom(), 1);

	// This state has an id but no character, so its move is dropped whole: no entry for id 91, and
	// room 0 stays unexplored. The null state is dropped the same way.
	APlayerState* Pawnless = World->SpawnActor<APlayerState>();
	Pawnless->SetPlayerId(91);
	Progress->SetPlayerRoom(Pawnless, 0);
	Progress->SetPlayerRoom(nullptr, 0);
	EXPECT_FALSE(Progress->PlayerIdToRoomIndex.Contains(91));
	EXPECT_FALSE(Progress->ExploredRooms.Contains(0));
	// Rooms 2 and 1 were explored out of the three on the map, hence two thirds.
	EXPECT_FLOAT_EQ(UProgressManager::GetExplorationProgress(World), 2.f / 3.f);
}

// Clearing room 1 twice gives one event and a count of 1. Taking it back lowers the count to 0
// with no event, and un-clearing room 2, which was never cleared, must not push the count to -1.
TEST_F(FProgressManagerTest, ARoomIsClearedOnceAndUnclearedSilently)
{
	Progress->SetRoomCleared(1, true);
	Progress->SetRoomCleared(1, true);
	EXPECT_STREQ(*Recorder->Joined(), TEXT("cleared 1"));
	EXPECT_EQ(Progress->GetTotalClearedRooms(), 1);
	EXPECT_TRUE(GameState()->IsRoomCleared(1));

	Progress->SetRoomCleared(1, false);
	Progress->SetRoomCleared(2, false);
	EXPECT_STREQ(*Recorder->Joined(), TEXT("cleared 1"));
	EXPECT_EQ(Progress->GetTotalClearedRooms(), 0);
	EXPECT_TRUE(Progress->ClearedRooms.IsEmpty());
	EXPECT_FALSE(GameState()->IsRoomCleared(1));
}

TEST_F(FProgressManagerTest, ManualLockdownsHoldARoomUntilEverySourceWithdraws)
{
	AActor* Lever = SourceInRoom(1, TEXT("Lever"));
	AActor* Gate = SourceInRoom(1, TEXT("Gate"));
	ADoor* Door = DoorBetween(0, 1);
	ADoor* Elsewhere = DoorBetween(0, 2);

	EXPECT_TRUE(Progress->ActivateRoomLockdown(1, Lever));
	// Another source is recorded but did not lock the room; the same source twice adds nothing.
	EXPECT_FALSE(Progress->ActivateRoomLockdown(1, Gate));
	EXPECT_FALSE(Progress->ActivateRoomLockdown(1, Lever));
	// Three calls leave two records, one for each pair of room and source. The locked room stays
	// one entry however many sources hold it.
	EXPECT_EQ(Progress->LockdownInfos.Num(), 2);
	EXPECT_TRUE(Progress->IsRoomLockeddown(1));
	EXPECT_TRUE(Door->IsLockdown());
	EXPECT_FALSE(Elsewhere->IsLockdown());

	// The return value says whether the room itself opened. Lever's withdrawal returns false
	// because Gate's record still holds room 1; Gate's returns true because no record is left.
	EXPECT_FALSE(Progress->DeactivateRoomLockdown(Lever, 1));
	EXPECT_TRUE(Progress->IsRoomLockeddown(1));
	EXPECT_TRUE(Progress->DeactivateRoomLockdown(Gate, 1));
	EXPECT_FALSE(Progress->IsAnyRoomLockeddown());
	EXPECT_FALSE(Door->IsLockdown());
	// The lock event names the source that closed the room, not those that joined later. The
	// unlock event carries no source, so it reads "by None" even though Gate's withdrawal caused
	// it.
	EXPECT_STREQ(*Recorder->Joined(), TEXT("lock 1 by Lever, unlock 1 by None"));
}

TEST_F(FProgressManagerTest, RefusedRequestsChangeNothing)
{
	AActor* Lever = SourceInRoom(1, TEXT("Lever"));
	AActor* Dead = SourceInRoom(1, TEXT("Dead"));
	// After Destroy the pointer is not null but the actor is no longer valid, so this tests a
	// different check from the null source below.
	Dead->Destroy();
	EXPECT_FALSE(Progress->ActivateRoomLockdown(-1, Lever));
	EXPECT_FALSE(Progress->ActivateRoomLockdown(1, nullptr));
	EXPECT_FALSE(Progress->ActivateRoomLockdown(1, Dead));
	EXPECT_FALSE(Progress->DeactivateRoomLockdown(nullptr, -1));
	EXPECT_TRUE(Progress->LockdownInfos.IsEmpty());
	EXPECT_FALSE(Progress->IsRoomLockeddown(-1));
	EXPECT_TRUE(Recorder->Events.IsEmpty());
}

// A room refuses lockdowns just when it has a marker actor, that marker has attributes, and they
// forbid it. A missing marker or a marker without attributes counts as permission.
TEST_F(FProgressManagerTest, OnlyARoomWhoseAttributesForbidLockdownsRefusesThem)
{
	enum class EMarker { None, NoAttributes, Allows, Forbids };
	const TPair<EMarker, bool> Cases[] = { { EMarker::None, true }, { EMarker::NoAttributes, true }, { EMarker::Allows, true }, { EMarker::Forbids, false } };
	UMasterOverseer* Overseer = GameState()->GetMasterOverseer();
	for (const TPair<EMarker, bool>& Case : Cases)
	{
		SCOPED_TRACE(int32(Case.Key));
		ALevelGenRoomAttributeActor* Marker = Case.Key == EMarker::None ? nullptr : World->SpawnActor<ALevelGenRoomAttributeActor>();
		if (Case.Key == EMarker::Allows || Case.Key == EMarker::Forbids)
		{
			Marker->Attributes = NewObject<ULevelGenRoomAttributes>(Marker);
			Marker->Attributes->bCanBeLockedDown = Case.Key == EMarker::Allows;
		}
		RoomRecordsTestAccess::AddRoomRecord(*Overseer, 1).RoomAttributesActor = Marker;
		// Levers from earlier cases are still alive, so the case number goes into the name to keep
		// it unique.
		AActor* Lever = SourceInRoom(1, *FString::Printf(TEXT("Lever%d"), int32(Case.Key)));
		EXPECT_EQ(Progress->ActivateRoomLockdown(1, Lever), Case.Value);
		EXPECT_EQ(Progress->IsRoomSourceOfLockDown(1), Case.Value);
		// The next case needs an open room. If this lever still held room 1, the next activation
		// would return false because the room was already locked, whatever its attributes say.
		Progress->DeactivateRoomLockdowns(Lever);
	}
}

// Alarm holds rooms 0 and 1, Gate holds 1 and 2. When Alarm lets go, room 0 opens and room 1 stays
// shut through Gate's record, leaving 1 and 2. A source may hold rooms it does not stand in, as
// both do here.
TEST_F(FProgressManagerTest, ASourceReleasingAllUnlocksOnlyTheRoomsItAloneHeld)
{
	AActor* Alarm = SourceInRoom(0, TEXT("Alarm"));
	AActor* Gate = SourceInRoom(2, TEXT("Gate"));
	Progress->ActivateRoomLockdown(0, Alarm);
	Progress->ActivateRoomLockdown(1, Alarm);
	Progress->ActivateRoomLockdown(1, Gate);
	Progress->ActivateRoomLockdown(2, Gate);

	EXPECT_TRUE(Progress->DeactivateRoomLockdowns(Alarm));
	EXPECT_EQ(Sorted(Progress->RoomsOnLockdown), (TArray<int32>{ 1, 2 }));
	EXPECT_FALSE(Progress->IsRoomSourceOfLockDown(0));
	EXPECT_TRUE(Progress->IsRoomSourceOfLockDown(1));
}

// The dead source never withdraws its request. RefreshLockdowns finds the source invalid, drops
// the record and opens the room, so a destroyed actor cannot keep a room shut for good.
TEST_F(FProgressManagerTest, ADeadSourceReleasesItsRoomAtTheNextRefresh)
{
	AActor* Lever = SourceInRoom(2, TEXT("Lever"));
	Progress->ActivateRoomLockdown(2, Lever);
	Lever->Destroy();
	Progress->RefreshLockdowns();
	EXPECT_FALSE(Progress->IsRoomLockeddown(2));
	EXPECT_TRUE(Progress->LockdownInfos.IsEmpty());
}

TEST_F(FProgressManagerTest, LockdownsAreHeldBackWhileDisabledAndComeBackWhenAllowed)
{
	AActor* Lever = SourceInRoom(1, TEXT("Lever"));

	// The room a downed player left is ignored until a player walks in again.
	Progress->RoomIndexWithLockDisabled = 1;
	// False means the room did not lock, yet the request is kept: the room locks below as soon as
	// the host walks in, with no second activation.
	EXPECT_FALSE(Progress->ActivateRoomLockdown(1, Lever));
	EXPECT_FALSE(Progress->IsRoomLockeddown(1));
	Progress->SetPlayerRoom(HostState(), 1);
	EXPECT_EQ(Progress->RoomIndexWithLockDisabled, -1);
	EXPECT_TRUE(Progress->IsRoomLockeddown(1));

	// Manual requests wait while any disable request stands.
	Progress->AddManualLockdownDisableRequest();
	Progress->AddManualLockdownDisableRequest();
	Progress->RefreshLockdowns();
	EXPECT_FALSE(Progress->IsRoomLockeddown(1));
	Progress->RemoveManualLockdownDisableRequest();
	Progress->RefreshLockdowns();
	EXPECT_FALSE(Progress->IsRoomLockeddown(1));
	Progress->RemoveManualLockdownDisableRequest();
	Progress->RefreshLockdowns();
	EXPECT_TRUE(Progress->IsRoomLockeddown(1));
	// On entry the lockdown is applied between the room change and the exploration, so "lock 1"
	// comes before "explored 1". A listener to the lock event cannot count on the room having been
	// announced as explored.
	EXPECT_STREQ(*Recorder->Joined(), TEXT("room -1->1, lock 1 by Lever, explored 1, unlock 1 by None, lock 1 by Lever"));
}

// Drives the room state directly, without any lockdown request. Locking a locked room or opening
// an open one must return early, before the doors and before the broadcast.
TEST_F(FProgressManagerTest, LockingALockedRoomTouchesNoDoorAndSendsNothing)
{
	ADoor* Door = DoorBetween(1, 2);
	Progress->SetRoomLockdownState(1, true, nullptr);
	Progress->SetRoomLockdownState(1, true, nullptr);
	Progress->SetRoomLockdownState(2, false, nullptr);
	EXPECT_STREQ(*Recorder->Joined(), TEXT("lock 1 by None"));
	// Rooms 1 and 2 now both hold the door, a count of 2; opening room 1 leaves 1 and opening room
	// 2 leaves 0. Had the repeated lock of room 1 been counted, the door would start from 3 and
	// still be shut at the end.
	Progress->SetRoomLockdownState(2, true, nullptr);
	Progress->SetRoomLockdownState(1, false, nullptr);
	// The door is counted once per locked room it joins.
	EXPECT_TRUE(Door->IsLockdown());
	Progress->SetRoomLockdownState(2, false, nullptr);
	EXPECT_FALSE(Door->IsLockdown());
}

TEST_F(FProgressManagerTest, ASourceComponentLocksItsOwnersRoom)
{
	AActor* Owner = SourceInRoom(2, TEXT("Console"));
	// The component is not attached to anything, so its own position is the origin, outside the
	// rooms. Finding room 2 shows that the owner's location is what counts.
	USceneComponent* Component = NewObject<USceneComponent>(Owner);
	Component->RegisterComponent();
	EXPECT_TRUE(Progress->ActivateRoomLockdownForSource(Component));
	EXPECT_TRUE(Progress->IsRoomLockeddown(2));
	// Two sources that yield no room: an actor at X = -20000, and a world object, which is neither
	// an actor nor a component.
	EXPECT_FALSE(Progress->ActivateRoomLockdownForSource(SourceInRoom(-3, TEXT("Outside"))));
	EXPECT_FALSE(Progress->ActivateRoomLockdownForSource(Progress->GetOwner()->GetWorld()));
}

TEST_F(FProgressManagerTest, OnlyEnabledTeleportsShownOnTheMapAreListed)
{
	ATeleport* Shown = World->SpawnActor<ATeleport>();
	Shown->bIsEnabled = Shown->bShowsOnMap = true;
	ATeleport* Hidden = World->SpawnActor<ATeleport>();
	Hidden->bIsEnabled = true;
	Hidden->bShowsOnMap = false;
	ATeleport* Second = World->SpawnActor<ATeleport>();
	Second->bIsEnabled = Second->bShowsOnMap = true;
	ATeleport* Third = World->SpawnActor<ATeleport>();
	Third->bIsEnabled = Third->bShowsOnMap = true;
	// The list offers a duplicate, a teleport hidden from the map and a null; the first is added
	// once and the other two are skipped. The cast gives the null the pointer type that the braced
	// list needs in order to have one element type.
	for (ATeleport* Teleport : { Shown, Hidden, Shown, Second, Third, static_cast<ATeleport*>(nullptr) })
	{
		Progress->AddEnabledTeleport(Teleport);
	}
	EXPECT_EQ(Progress->GetEnabledTeleports(), (TArray<ATeleport*>{ Shown, Second, Third }));
	Progress->RemoveEnabledTeleport(Shown);
	// Destroyed without being removed from the manager, so the getter itself has to leave out dead
	// entries.
	Third->Destroy();
	EXPECT_EQ(Progress->GetEnabledTeleports(), (TArray<ATeleport*>{ Second }));
}

TEST_F(FProgressManagerTest, EachCombatRoomActivationIsCountedAndReported)
{
	TSharedPtr<FAnalyticsProviderRecording> Provider = MakeShared<FAnalyticsProviderRecording>();
	// The default provider is global to the process. It is reset as soon as the calls under test
	// are done, so later tests do not report into this recorder, while the shared pointer keeps
	// the recorded events readable.
	FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
	Progress->AddCombatRoomActivation();
	Progress->AddCombatRoomActivation();
	FAnalytics::Get().ResetDefaultConfiguredProvider();
	TArray<FString> Reported;
	for (const FAnalyticsProviderRecording::FRecordedEvent* Event : Provider->FindEvents(TEXT("combat_room_activations_increased")))
	{
		Reported.Add(Event->Attributes[0].AttrName + TEXT("=") + Event->Attributes[0].GetValue());
	}
	// The event carries the count after the increase, so the first reads 1 and not 0. The type
	// prefix is part of the attribute's name.
	EXPECT_EQ(Reported, (TArray<FString>{ TEXT("int32:combat_room_activations=1"), TEXT("int32:combat_room_activations=2") }));
	EXPECT_EQ(Progress->GetTotalCombatRoomActivations(), 2);
}

// "biome_begin" carries the local player's build in its fixed order; an extra pair goes last, and
// without a local player character nothing is sent.
TEST_F(FProgressManagerTest, TheProgressEventCarriesTheLocalPlayersBuildInItsOrder)
{
	TSharedPtr<FAnalyticsProviderRecording> Provider = MakeShared<FAnalyticsProviderRecording>();
	FAnalytics::Get().SetDefaultConfiguredProvider(Provider);
	HostCharacter()->Inventory->AddMoney(7);
	HostCharacter()->Inventory->ModifyKeys(EInventoryKeyType::DoorKey, 2);
	Progress->OnBiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
	UProgressManager::SendProgressAnalytics(World, TEXT("bossfight_begin"), TEXT("boss_type"), TEXT("BP_Judge_C"));
	// The pawn is remembered because UnPossess clears it from the controller. The second
	// "bossfight_begin" is sent while the host has no character, so it must not appear, and the
	// single event checked below is the first.
	APawn* Pawn = Host->GetPawn();
	Host->UnPossess();
	UProgressManager::SendProgressAnalytics(World, TEXT("bossfight_begin"));
	Host->Possess(Pawn);
	FAnalytics::Get().ResetDefaultConfiguredProvider();

	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Begins = Provider->FindEvents(TEXT("biome_begin"));
	ASSERT_EQ(Begins.Num(), 1);
	TArray<FString> Keys;
	for (const FAnalyticsEventAttribute& Attribute : Begins[0]->Attributes)
	{
		Keys.Add(Attribute.AttrName);
	}
	// Comparing the whole list pins both the set of keys and their order, so adding, renaming or
	// moving an attribute in the event fails here.
	EXPECT_EQ(Keys, (TArray<FString>{TEXT("biome"), TEXT("float:max_health"), TEXT("int32:artefacts"), TEXT("int32:suit_nodes"), TEXT("int32:stat_upgrades"),
		TEXT("int32:parasites"), TEXT("int32:malfunctions"), TEXT("int32:proficiency_level"), TEXT("int32:money"), TEXT("float:clarity"), TEXT("int32:door_keys"),
		TEXT("weapon"), TEXT("string[]:consumables"), TEXT("level_id")}));
	EXPECT_EQ(Begins[0]->GetAttribute(TEXT("int32:money")), TEXT("7"));
	EXPECT_EQ(Begins[0]->GetAttribute(TEXT("int32:door_keys")), TEXT("2"));
	EXPECT_EQ(Begins[0]->GetAttribute(TEXT("string[]:consumables")), TEXT(""));

	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Bosses = Provider->FindEvents(TEXT("bossfight_begin"));
	ASSERT_EQ(Bosses.Num(), 1) << "no local player character, no event";
	// The level id is the last attribute, so the extra pair is the second from the end, at Num() -
	// 2.
	EXPECT_EQ(Bosses[0]->Attributes[Bosses[0]->Attributes.Num() - 2].AttrName, TEXT("boss_type")) << "the extra pair last, before the level id";
	EXPECT_EQ(Bosses[0]->GetAttribute(TEXT("boss_type")), TEXT("BP_Judge_C"));
}

// The end of the video calls for a start at 5 seconds, so at 7 the gameplay time is 2.
TEST_F(FProgressManagerTest, TheGameplayIntroVideosEndStartsTheGameplayClock)
{
	SetTime(5.0);
	UCorvainGameplayStatics::GameplayIntroVideoFinished(World);
	EXPECT_TRUE(Progress->IsGameplayActive());
	SetTime(7.0);
	EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), 2.f);
}

TEST_F(FProgressManagerTest, GameplayTimeRunsFromTheStartAndStaysFixedAfterTheEnd)
{
	SetTime(5.0);
	Progress->StartGameplay();
	EXPECT_TRUE(Progress->IsGameplayActive());
	EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), 0.f);
	SetTime(4.0); // a clock behind the start never makes the time negative
	EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), 0.f);
	SetTime(65.0);
	EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), 60.f);

	Progress->AddCombatRoomActivation();
	Progress->EndGameplay();
	SetTime(100.0);
	// A second end at 100 seconds must change nothing: the end stays at 65, the time stays 65 - 5
	// = 60, and the log shows one "ended".
	Progress->EndGameplay();
	EXPECT_FALSE(Progress->IsGameplayActive());
	EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), 60.f);
	// Ending gameplay clears the total of combat room activations but leaves the biome's own count
	// at 1; the two are separate counters with separate lifetimes.
	EXPECT_EQ(Progress->GetTotalCombatRoomActivations(), 0);
	EXPECT_EQ(Progress->CombatRoomActivations, 1);
	EXPECT_STREQ(*Recorder->Joined(), TEXT("started, ended"));
}

TEST_F(FProgressManagerTest, AContinuedCycleKeepsItsSpan)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(World);
	const FName ContinueCycle(TEXT("RestartGameContinueCycle"));
	SetTime(10.0);
	Progress->StartGameplay();
	Progress->AddCombatRoomActivation();

	// A restart that continues the cycle neither ends the span nor clears the totals.
	Instance->GetCycleFlags().Add(ContinueCycle);
	// The flag has to be set before EndGameplay, which checks it before closing the span.
	// StartGameplay then removes it, so it covers one restart. The span still starts at 10, which
	// gives 30 at second 40.
	SetTime(30.0);
	Progress->EndGameplay();
	EXPECT_EQ(Progress->GetTotalCombatRoomActivations(), 1);
	Progress->StartGameplay();
	EXPECT_FALSE(Instance->GetCycleFlags().Contains(ContinueCycle));
	SetTime(40.0);
	EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), 30.f);

	// So does a start while a resume is in progress.
	GameState()->SetResumedCycle(true);
	Progress->StartGameplay();
	EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), 30.f);
	GameState()->SetResumedCycle(false);
	// With neither the flag nor a resumed cycle in force, the start opens a new span, so the time
	// falls from 30 to 0.
	Progress->StartGameplay();
	EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), 0.f);
}

TEST_F(FProgressManagerTest, SixHundredSecondsSurviveASuspendAndAResumeOnAnotherClock)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(World);
	Instance->SusResSaveGame = NewObject<USusResSaveGame>(Instance);
	Instance->SusResValidSaveGame = NewObject<USusResValidSaveGame>(Instance);
	USuspendAndResume* SuspendAndResume = USuspendAndResume::Get(World);
	ASSERT_NE(SuspendAndResume, nullptr);

	SetTime(20.0);
	Progress->StartGameplay();
	Progress->SetPlayerRoom(HostState(), 2);
	Progress->SetRoomCleared(2, true);
	Progress->AddCombatRoomActivation();
	SetTime(620.0);
	// Gameplay is still running at the save, so the saved end is the current clock: 620 - 20 =
	// 600. The difference is what matters, since the clock will read something else on resume.
	SuspendAndResume->HandleProgressionManagerSave(World);
	const FProgressManagerSaveData& Saved = Instance->SusResSaveGame->SuspendAndResumeData.ProgressManagerData;
	EXPECT_FLOAT_EQ(Saved.GameplayEndTime - Saved.GameplayStartTime, 600.f);
	EXPECT_EQ(Saved.CurrentPlayerRoomIndex, 2);

	struct FCase
	{
		const TCHAR* Name;
		bool bValid;
		int32 Version;
		bool bResuming;
		bool bRestored;
	};
	// A restore needs all three conditions: data marked valid, the matching version, and a resume
	// under way. The later rows break one at a time while the saved data itself stays the same.
	const FCase Cases[] = {
		{ TEXT("a usable restore point"), true, 0, true, true },
		{ TEXT("data marked invalid"), false, 0, true, false },
		{ TEXT("data of another layout"), true, 3, true, false },
		{ TEXT("no resume under way"), true, 0, false, false },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Progress->Reset();
		// Gameplay starts at 3 on the new clock, so a row without a restore reads 0. A restored
		// row reads 600 at the same moment, as if its start lay at -597.
		SetTime(3.0);
		Progress->StartGameplay();
		Instance->SusResValidSaveGame->bSuspendAndResumeDataValid = Case.bValid;
		Instance->SusResValidSaveGame->SusResSaveVersion = Case.Version;
		if (Case.bResuming)
		{
			SuspendAndResume->ResumeStarted();
		}
		// The restore happens when the biome reaches Running, so ResumeStarted has to come before
		// this call.
		Progress->OnBiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
		EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), Case.bRestored ? 600.f : 0.f);
		EXPECT_EQ(Progress->ClearedRooms.Contains(2), Case.bRestored);
		EXPECT_EQ(Progress->CombatRoomActivations, Case.bRestored ? 1 : 0);
		// The local room is not restored: the player walks in again.
		EXPECT_EQ(Progress->GetLocalPlayerRoom(), -1);
		if (Case.bResuming)
		{
			// The finished resume starts gameplay without restarting the span.
			SetTime(13.0);
			// Ten seconds later a restored row reads 610. The others read 13 - 3 = 10, which shows
			// that completing the resume did not restart their span either.
			SuspendAndResume->ResumeCompleted();
			EXPECT_TRUE(Progress->IsGameplayActive());
			EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), Case.bRestored ? 610.f : 10.f);
			EXPECT_FALSE(USuspendAndResume::IsResumingRestorePoint(World));
			// Cleared by hand because StartGameplay keeps the old span while the cycle counts as
			// resumed, and the next row needs a fresh one.
			GameState()->SetResumedCycle(false);
		}
	}
}

TEST_F(FProgressManagerTest, MovesIntoAndOutOfTheTowerStartTheTotalsOver)
{
	struct FCase
	{
		EBiome Previous;
		EBiome Booting;
		bool bResets;
	};
	// The tower consists of two biomes, TimelessTower and TimelessTower_Open. Crossing between
	// them and any other real biome resets the totals; moving within the tower does not, and
	// neither does arriving from NoBiome.
	const FCase Cases[] = {
		{ EBiome::AlienForest, EBiome::TimelessTower, true },
		{ EBiome::TimelessTower_Open, EBiome::Swamp, true },
		{ EBiome::NoBiome, EBiome::TimelessTower, false },
		{ EBiome::TimelessTower, EBiome::TimelessTower_Open, false },
		{ EBiome::Swamp, EBiome::Swamp, false },
		{ EBiome::AlienForest, EBiome::Swamp, false },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(int32(Case.Booting) * 100 + int32(Case.Previous));
		// The previous biome is taken from ShutdownBiome, which a biome's shutdown normally
		// writes, so setting it here stands in for that shutdown.
		Progress->ShutdownBiome = Case.Previous;
		Progress->AddCombatRoomActivation();
		// Three counters at 1 add up to 3, so a sum of 0 means all were reset and 3 means none was
		// touched. Activations pile up over the rows that do not reset, so they are only compared
		// with zero.
		Progress->TotalExploredRooms = Progress->TotalClearedRooms = Progress->BiomeExploredRooms = 1;
		Progress->OnBiomeStateChanged(Case.Booting, EBiomeState::Booting);
		EXPECT_EQ(Progress->GetTotalExploredRooms() + Progress->GetTotalClearedRooms() + Progress->GetBiomeExploredRooms(), Case.bResets ? 0 : 3);
		EXPECT_EQ(Progress->GetTotalCombatRoomActivations() == 0, Case.bResets);
	}
}

TEST_F(FProgressManagerTest, TheCurrentBiomesShutdownForgetsItsRoomsButKeepsTheTotalsAndSpan)
{
	UBiomeManager* Biomes = GameState()->GetBiomeManager();
	Biomes->SetCurrentBiome(EBiome::Swamp);
	SetTime(50.0);
	Progress->StartGameplay();
	Progress->SetPlayerRoom(HostState(), 0);
	Progress->ActivateRoomLockdown(0, SourceInRoom(0, TEXT("Lever")));
	Progress->AddCombatRoomActivation();

	// The shutdown of a biome that is not the current one is ignored, so the lockdown in room 0
	// stays.
	Progress->OnBiomeStateChanged(EBiome::AlienForest, EBiomeState::Shutdown);
	EXPECT_TRUE(Progress->IsRoomLockeddown(0));
	Progress->OnBiomeStateChanged(EBiome::Swamp, EBiomeState::Shutdown);
	EXPECT_EQ(Progress->ShutdownBiome, EBiome::Swamp);
	// What is tied to rooms or to the biome goes, since the next biome has rooms of its own under
	// the same indices. The totals stay at 1, and the span still starts at 50, which gives 10 at
	// second 60.
	EXPECT_TRUE(Progress->ExploredRooms.IsEmpty());
	EXPECT_TRUE(Progress->LockdownInfos.IsEmpty());
	EXPECT_TRUE(Progress->PlayerIdToRoomIndex.IsEmpty());
	EXPECT_EQ(Progress->GetLocalPlayerRoom(), -1);
	EXPECT_EQ(Progress->CombatRoomActivations, 0);
	EXPECT_EQ(Progress->GetTotalExploredRooms(), 1);
	EXPECT_EQ(Progress->GetTotalCombatRoomActivations(), 1);
	SetTime(60.0);
	EXPECT_FLOAT_EQ(Progress->GetGameplayTime(), 10.f);
}

TEST_F(FProgressManagerTest, AChallengeRunTimesItsOwnSpanAndTheNextBiomeStartsAnother)
{
	UStaticsTestSocialManager* Social = Cast<UStaticsTestGameInstance>(GameInstance)->UseSocialManager();
	// A manager that begins play with the challenge manager there hears of the challenge runs.
	UProgressManager* Timed = NewObject<UProgressManager>(GameState());
	// Registering on a game state that has begun play also begins play for the component, and that
	// is when it finds the challenge manager. The social manager must therefore be in place first.
	Timed->RegisterComponent();
	SetTime(10.0);
	Timed->StartGameplay();
	SetTime(70.0);
	// The challenge moves the start of the span from 10 to 70, so second 100 reads 30 and not 90.
	Social->GetChallengeManager()->OnChallengeModeBegin.Broadcast(nullptr);
	SetTime(100.0);
	EXPECT_FLOAT_EQ(Timed->GetGameplayTime(), 30.f);

	Social->GetChallengeManager()->OnChallengeModeEnd.Broadcast(nullptr);
	EXPECT_FLOAT_EQ(Timed->GetGameplayTime(), 30.f);
	SetTime(130.0);
	// The end of a challenge leaves the time alone but makes the next Running biome start a new
	// span, here at 130, so second 135 reads 5. That happens once: were the second Running to
	// restart it, the last check would read 0.
	Timed->OnBiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
	SetTime(135.0);
	EXPECT_FLOAT_EQ(Timed->GetGameplayTime(), 5.f);
	// Only once.
	Timed->OnBiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
	EXPECT_FLOAT_EQ(Timed->GetGameplayTime(), 5.f);
}

namespace
{
	// The host's progress manager decides; the client hears of it.
	class FProgressManagerNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			// The helpers below fetch the manager through ACorvainGameState, so the pair needs a
			// game mode that provides one.
			InOptions.GameModeClass = AStaticsTestGameMode::StaticClass();
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			// The client must have its game state before its manager can be bound, and its copy of
			// the host's pawn before a test can look that copy up.
			ASSERT_TRUE(StepUntil([&] { return ClientGameState<ACorvainGameState>() && HostPC()->GetPawn() && FindClientCopy(HostPC()->GetPawn()); }));
			Step(2);
			Recorder = NewObject<UProgressEventRecorder>(GetTransientPackage());
			Recorder->AddToRoot();
			// Bound to the client's manager alone, so what the log holds has arrived over the
			// network.
			ClientProgress()->OnRoomLockdownChanged.AddDynamic(Recorder, &UProgressEventRecorder::OnRoomLockdownChanged);
		}

		virtual void TearDown() override
		{
			// A failed wait in SetUp returns before the recorder exists, and TearDown still runs
			// after that.
			if (Recorder != nullptr)
			{
				Recorder->RemoveFromRoot();
			}
			FNetPairTest::TearDown();
		}

		UProgressManager* ServerProgress() const { return ServerGameState<ACorvainGameState>()->GetProgressManager(); }
		UProgressManager* ClientProgress() const { return ClientGameState<ACorvainGameState>()->GetProgressManager(); }

		UProgressEventRecorder* Recorder = nullptr;
	};
}

TEST_F(FProgressManagerNetTest, LockdownChangesReachTheClientWithTheirSource)
{
	APawn* Source = HostPC()->GetPawn();
	ASSERT_TRUE(ServerProgress()->ActivateRoomLockdown(4, Source));
	Step(3);
	// The source arrives as the client's own copy of the actor, whose name may differ from the
	// host's, so the expected text is built from that copy.
	const FString Expected = FString::Printf(TEXT("lock 4 by %s"), *GetNameSafe(FindClientCopy(Source)));
	EXPECT_STREQ(*Recorder->Joined(), *Expected);
	// The client only hears: its own set of locked rooms is the host's business.
	EXPECT_FALSE(ClientProgress()->IsRoomLockeddown(4));

	ServerProgress()->DeactivateRoomLockdowns(Source);
	Step(3);
	EXPECT_STREQ(*Recorder->Joined(), *(Expected + TEXT(", unlock 4 by None")));
}

TEST_F(FProgressManagerNetTest, EnabledTeleportsReachTheClient)
{
	ATeleport* Teleport = SpawnOnServer<ATeleport>();
	// The teleport itself must replicate, or the client would have no actor for the list entry to
	// refer to. The two flags are set before the add, because the manager skips teleports that are
	// disabled or hidden from the map.
	Teleport->SetReplicates(true);
	Teleport->bIsEnabled = Teleport->bShowsOnMap = true;
	ServerProgress()->AddEnabledTeleport(Teleport);
	ATeleport* ClientTeleport = ReplicateToClient<ATeleport>(Teleport);
	ASSERT_NE(ClientTeleport, nullptr);
	// The teleport and the list that names it need not arrive in the same step, so the test waits
	// for the list as well.
	ASSERT_TRUE(StepUntil([&] { return ClientProgress()->GetEnabledTeleports().Num() == 1; }));
	EXPECT_EQ(ClientProgress()->GetEnabledTeleports()[0], ClientTeleport);
}

// The tower leaves a room out of its totals by the room's instance tag or by its data's
// "TotalCounterExclusion", whatever the letter case; other biomes count every room. A room left
// out is still explored and cleared.
TEST_F(FProgressManagerTest, TheTowerLeavesRoomsOutOfItsTotalsByTheirTagOrData)
{
	struct FCase
	{
		const TCHAR* Name;
		EBiome Biome;
		const TCHAR* Tag;
		const TCHAR* Exclusion;
		int32 Explored;
		int32 Cleared;
	};
	// The value is read as a comma-separated list without regard to case, so "x,noexplored" skips
	// the unknown "x" and still drops the exploration. An unknown value alone excludes nothing,
	// and in Swamp both the tag and "ALL" have no effect.
	const FCase Cases[] = {
		{ TEXT("no exclusion"), EBiome::TimelessTower, nullptr, nullptr, 1, 1 },
		{ TEXT("all"), EBiome::TimelessTower, nullptr, TEXT("all"), 0, 0 },
		{ TEXT("clears only"), EBiome::TimelessTower_Open, nullptr, TEXT("NoCleared"), 1, 0 },
		{ TEXT("exploration only, within a list"), EBiome::TimelessTower, nullptr, TEXT("x,noexplored"), 0, 1 },
		{ TEXT("an unknown value"), EBiome::TimelessTower, nullptr, TEXT("Sometimes"), 1, 1 },
		{ TEXT("the instance tag"), EBiome::TimelessTower, TEXT("TotalCounterExclusion"), nullptr, 0, 0 },
		{ TEXT("outside the tower"), EBiome::Swamp, TEXT("TotalCounterExclusion"), TEXT("ALL"), 1, 1 },
	};
	ULevelGenRoomAttributes* Attributes = NewObject<ULevelGenRoomAttributes>(RoomInfo(1));
	RoomInfo(1)->Attributes = Attributes;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The biome, tag and data must be in place before the moves, because the room is counted
		// or left out at the moment it is entered or cleared.
		GameState()->GetBiomeManager()->SetCurrentBiome(Case.Biome);
		Progress->Reset();
		Progress->TotalExploredRooms = Progress->TotalClearedRooms = 0;
		Map->Rooms[1].GenerationTags.Reset();
		if (Case.Tag != nullptr)
		{
			Map->Rooms[1].GenerationTags.Add(FName(Case.Tag));
		}
		Attributes->RoomAttributes.Reset();
		if (Case.Exclusion != nullptr)
		{
			Attributes->RoomAttributes.Add(TEXT("TotalCounterExclusion"), Case.Exclusion);
		}
		Progress->SetPlayerRoom(HostState(), 1);
		Progress->SetRoomCleared(1, true);
		EXPECT_EQ(Progress->GetTotalExploredRooms(), Case.Explored);
		EXPECT_EQ(Progress->GetTotalClearedRooms(), Case.Cleared);
		EXPECT_TRUE(Progress->ExploredRooms.Contains(1) && Progress->ClearedRooms.Contains(1));
		// In the "clears only" row the clear added nothing, so the total is already 0 and taking
		// the clear back must not make it -1.
		Progress->SetRoomCleared(1, false);
		EXPECT_EQ(Progress->GetTotalClearedRooms(), 0) << "un-clearing takes back only what clearing counted";
	}
}

namespace
{
	// Room 1's data asks for an "Enemies" lockdown; the biome runs.
	class FRoomDataLockdownTest : public FProgressManagerTest
	{
	protected:
		virtual void SetUp() override
		{
			FProgressManagerTest::SetUp();
			ULevelGenRoomAttributes* Attributes = NewObject<ULevelGenRoomAttributes>(RoomInfo(1));
			Attributes->RoomAttributes.Add(TEXT("Lockdown"), TEXT("Enemies"));
			RoomInfo(1)->Attributes = Attributes;
			GameState()->GetBiomeManager()->SetCurrentBiomeState(EBiomeState::Running);
			// Wipes whatever the switch to Running set off, so tests start with no requests, no
			// known rooms and an empty log.
			Progress->Reset();
			Recorder->Events.Reset();
		}

		AEnemyBase* EnemyInRoom(int32 RoomIndex)
		{
			FActorSpawnParameters Parameters;
			// An enemy may be placed where another already stands, as after a death in the same
			// room, and the default handling could refuse such a spawn and return null.
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(10000.f * (RoomIndex + 1), 0.f, 0.f), FRotator::ZeroRotator, Parameters);
			AEnemyManager::Get(World)->AddEnemy(Enemy);
			return Enemy;
		}

		// Counts the recorded requests, whether or not the room is locked at the moment.
		int32 RequestsFor(int32 RoomIndex) const
		{
			return Progress->LockdownInfos.FilterByPredicate([RoomIndex](const FLockdownRoomInfo& Request) { return Request.RoomIndex == RoomIndex; }).Num();
		}
	};
}

TEST_F(FRoomDataLockdownTest, ARoomWhoseDataAsksLocksWhileAPlayerStandsInItWithItsEnemies)
{
	AEnemyBase* Enemy = EnemyInRoom(1);
	Progress->SetPlayerRoom(PartnerState, 2);
	EXPECT_FALSE(Progress->IsAnyRoomLockeddown()) << "a room without data asks for nothing";

	Progress->SetPlayerRoom(HostState(), 1);
	// Entering the room does not add a second request while the first stands, even for another
	// player and after a refresh.
	Progress->SetPlayerRoom(PartnerState, 1);
	Progress->RefreshLockdowns();
	EXPECT_TRUE(Progress->IsRoomLockeddown(1));
	EXPECT_EQ(RequestsFor(1), 1) << "one request for the room, however many players stand in it";
	// A request from room data has no source actor, which is why its lock is logged "by None".
	EXPECT_EQ(Progress->LockdownInfos[0].Source, nullptr);

	Enemy->GetHealthComponent()->Die();
	Progress->RefreshLockdowns();
	EXPECT_FALSE(Progress->IsRoomLockeddown(1));
	EXPECT_EQ(RequestsFor(1), 0) << "a request nothing holds goes; the next refresh asks again";
	EnemyInRoom(1);
	Progress->RefreshLockdowns();
	EXPECT_TRUE(Progress->IsRoomLockeddown(1)) << "a new enemy locks it again";

	// Making the request takes a player in the room; keeping it takes only a living enemy. With
	// both players gone, room 1 therefore stays locked.
	Progress->SetPlayerRoom(HostState(), 2);
	Progress->SetPlayerRoom(PartnerState, 0);
	Progress->RefreshLockdowns();
	EXPECT_TRUE(Progress->IsRoomLockeddown(1)) << "its enemy still holds the request once made";
	// Rooms 1 and 2 are announced as explored on first entry only, so the partner's "room 2->1"
	// and the host's "room 1->2" have no "explored" after them.
	EXPECT_STREQ(*Recorder->Joined(), TEXT("room -1->2, explored 2, room -1->1, lock 1 by None, explored 1, room 2->1, unlock 1 by None, lock 1 by None, room 1->2, room 1->0, explored 0"));
}

TEST_F(FRoomDataLockdownTest, RoomDataAsksNothingUnlessTheBiomeRunsAndAnUnknownModeNeverLocks)
{
	EnemyInRoom(1);
	GameState()->GetBiomeManager()->SetCurrentBiomeState(EBiomeState::Booting);
	Progress->SetPlayerRoom(HostState(), 1);
	Progress->RefreshLockdowns();
	EXPECT_TRUE(Progress->LockdownInfos.IsEmpty());

	GameState()->GetBiomeManager()->SetCurrentBiomeState(EBiomeState::Running);
	// The mode is read anew at a refresh, so changing the data works while the host is already
	// standing in the room.
	RoomInfo(1)->Attributes->RoomAttributes[TEXT("Lockdown")] = TEXT("Manual");
	Progress->RefreshLockdowns();
	EXPECT_FALSE(Progress->IsRoomLockeddown(1)) << "a manual request from data has no source to hold it";
	EXPECT_TRUE(Progress->LockdownInfos.IsEmpty()) << "and is dropped at once";
}
