// The master overseer in a world with a generated map of three rooms: the records its biome
// makes, the room events and their checks, the deactivation timers, the store's lookups and
// fingerprints, readiness and the biome's life cycle.
#include "CorvainGameState.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "RoomsTestTypes.h"
#include "RoomsWorldTest.h"

namespace
{
	// GoogleTest builds a new fixture object and runs SetUp for every TEST_F, so a test starts
	// with the biome running over rooms 0, 1 and 2, and steps or recorders from another test do
	// not count.
	class FMasterOverseerTest : public FRoomsWorldTest
	{
	protected:
		void SetUp() override
		{
			// The rooms must exist before the biome starts, because it is on entering the running
			// state that a biome makes records from the streaming actors it finds.
			FRoomsWorldTest::SetUp();
			MakeRooms(3);
			StartBiome();
		}

		// Returns a reference, so a test that writes through it changes the overseer's own record.
		// An index without a record yields the shared invalid one instead. Fetch it again rather
		// than keep it across calls that may add or clear records, since those can move the
		// array's elements.
		FRoomPersistenceData& Record(int32 Room) { return Overseer()->GetRoomPersistenceData(Room); }

		// A persistable actor spawned loose into the room that a deactivation may despawn; the
		// number of despawns so far is the number of such entries in the room's snapshot.
		AActor* PlaceDespawnee(int32 Room)
		{
			FActorSpawnParameters Parameters;
			// Some tests place several of these at the same room centre, so a collision there must
			// not stop the spawn.
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			ARoomsTestPersistable* Actor = World->SpawnActor<ARoomsTestPersistable>(RoomCenter(Room), FRotator::ZeroRotator, Parameters);
			Actor->Despawnable->bCanDespawnOnRoomDeactivation = true;
			// The actor is entered in the record by hand because a plain SpawnActor bypasses
			// whatever would register it. The timer tests count on this entry when the despawn
			// fires.
			Record(Room).RuntimeSpawnedTrackerlessActors.Add(Actor);
			return Actor;
		}

		int32 Despawns(int32 Room)
		{
			// The lookup adds an empty snapshot when none matches the room's fingerprint. Asking
			// before any despawn therefore gives 0 but leaves a snapshot in the record, which
			// matters to a test that also counts SubLevelSnapshots.
			return Overseer()->GetRoomPersistenceSnapshotByFingerprint(Room, UMasterOverseer::GetRoomSublevelFingerprint(World, Room)).Num();
		}

		int32 CountLive(TSubclassOf<AActor> Class) const
		{
			int32 Count = 0;
			for (TActorIterator<AActor> It(World, Class); It; ++It)
			{
				// The iterator also yields subclasses, so the exact class is compared to keep one
				// marker class from being counted as another. The && binds tighter than the ?:, so
				// an actor adds 1 when both conditions hold. Actors already being destroyed can
				// still be met by the iterator and are left out.
				Count += It->GetClass() == Class.Get() && !It->IsActorBeingDestroyed() ? 1 : 0;
			}
			return Count;
		}

		FRoomExtraActorSpawn Extra(TSubclassOf<AActor> Class, EExtraActorSpawnMode Mode, bool bDestroyOnRoomUnload)
		{
			FRoomExtraActorSpawn Spawn(Class);
			Spawn.SpawnMode = Mode;
			Spawn.bDestroyOnRoomUnload = bDestroyOnRoomUnload;
			return Spawn;
		}
	};
}

TEST_F(FMasterOverseerTest, TheRunningBiomeMakesOneHiddenRecordPerRoom)
{
	const FBiomeData& Biome = Overseer()->GetBiomeData(EBiome::AlienForest);
	// An ASSERT rather than an EXPECT, because the loop below indexes the array and must not run
	// past a shorter one.
	ASSERT_EQ(Biome.RoomPersistenceDatas.Num(), 3);
	for (int32 Room = 0; Room < 3; ++Room)
	{
		const FRoomPersistenceData& Data = Biome.RoomPersistenceDatas[Room];
		EXPECT_EQ(Data.RoomIndex, Room);
		EXPECT_EQ(Data.RoomName, FString::Printf(TEXT("Room%d"), Room));
		EXPECT_EQ(Data.StreamingActor.Get(), Rooms[Room]);
		EXPECT_TRUE(Data.IsRoomHidden());
		EXPECT_FALSE(Data.IsRoomGameReady());
	}

	// Running again with the same streaming actors binds nothing twice and adds no record.
	URoomEventRecorder* Recorder = Listen();
	// The recorder is attached before this second start. Were the handlers bound twice, the single
	// show below could be handled twice and leave more than one event.
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	Show(1);
	EXPECT_EQ(Recorder->Events, TArray<FString>({ TEXT("ready 1") }));
	EXPECT_EQ(Overseer()->GetBiomeData(EBiome::AlienForest).RoomPersistenceDatas.Num(), 3);
}

TEST_F(FMasterOverseerTest, VisibilityFollowsTheRoomEventsAndFlagsWhatComesOutOfOrder)
{
	struct FCase
	{
		const TCHAR* Name;
		TArray<FString> Steps;
		const TCHAR* State;
		bool bReady;
		bool bFaulty;
		TArray<FString> Broadcasts;
	};
	// A step that arrives out of order sets the faulty flag but does not undo what went before. In
	// the last case BeginShow and Shown make the room ready, then Hidden comes with no BeginHide:
	// the flag is set, the room stays ready and no unready event is sent. In the case before it,
	// BeginHide on a hidden room still broadcasts unready although the state stays Hidden.
	const FCase Cases[] = {
		{ TEXT("a first show is in order: records start hidden"), { TEXT("BeginShow"), TEXT("Shown") }, TEXT("Shown"), true, false, { TEXT("ready 1") } },
		{ TEXT("shown without a begin-show"), { TEXT("Shown") }, TEXT("Hidden"), false, true, {} },
		{ TEXT("shown, then hidden"), { TEXT("BeginShow"), TEXT("Shown"), TEXT("BeginHide"), TEXT("Hidden") }, TEXT("Hidden"), false, false,
			{ TEXT("ready 1"), TEXT("unready 1") } },
		{ TEXT("a hide begun of a hidden room"), { TEXT("BeginHide") }, TEXT("Hidden"), false, true, { TEXT("unready 1") } },
		{ TEXT("hidden without a begin-hide"), { TEXT("BeginShow"), TEXT("Shown"), TEXT("Hidden") }, TEXT("PreparingToShow"), true, true, { TEXT("ready 1") } },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Overwrites the live record so that the faulty flag, readiness and visibility left by the
		// previous case cannot leak into this one.
		Record(1) = FRoomPersistenceData(1);
		URoomEventRecorder* Recorder = Listen();
		for (const FString& Step : Case.Steps)
		{
			RaiseRoomEvent(1, Step);
		}
		const FRoomPersistenceData& Data = Record(1);
		// PreparingToShow has no query of its own here: it is the name given when the room is
		// neither shown, hidden nor hiding.
		const TCHAR* State = Data.IsRoomShown() ? TEXT("Shown") : Data.IsRoomHidden() ? TEXT("Hidden") : Data.IsRoomHiding() ? TEXT("Hiding") : TEXT("PreparingToShow");
		EXPECT_STREQ(State, Case.State);
		EXPECT_EQ(Data.IsRoomGameReady(), Case.bReady);
		EXPECT_EQ(Data.bLoadStateIsFaulty, Case.bFaulty);
		EXPECT_EQ(Recorder->Events, Case.Broadcasts);
		// Without these removals the recorder would stay bound to the three delegates and go on
		// receiving the events of later cases.
		Overseer()->OnRoomGameReady.RemoveAll(Recorder);
		Overseer()->OnRoomGameUnready.RemoveAll(Recorder);
		Overseer()->OnRoomDataReset.RemoveAll(Recorder);
	}
}

TEST_F(FMasterOverseerTest, AHiddenRoomIsMarkedAndResetWhenAsked)
{
	Show(2);
	// Raises the load count to 1. That count is expected to survive the reset further down, unlike
	// the hide flag and the snapshot.
	RaiseRoomEvent(2, TEXT("Loaded"));
	Record(2).CachedEnemyCount = 4;
	Record(2).bResetOnRoomUnload = true;
	AActor* Orphan = PlaceDespawnee(2);
	// Listening starts after the show, so "ready 2" is not among the expected events.
	URoomEventRecorder* Recorder = Listen();
	// Both events are needed, in this order: the begin-hide captures the room and announces it
	// unready, and the completed hide then carries out the requested reset.
	RaiseRoomEvent(2, TEXT("BeginHide"));
	RaiseRoomEvent(2, TEXT("Hidden"));

	const FRoomPersistenceData& Data = Record(2);
	EXPECT_FALSE(Data.bRoomHiddenAtLeastOnce) << "the reset forgets the hide";
	EXPECT_FALSE(Data.bResetOnRoomUnload);
	EXPECT_EQ(Data.TimesRoomLoaded, 1u);
	EXPECT_EQ(Recorder->Events, TArray<FString>({ TEXT("unready 2"), TEXT("reset 2") }));
	EXPECT_FALSE(IsValid(Orphan)) << "the begin-hide captures the room and destroys its orphans";
	EXPECT_FALSE(Data.HasSnapshotData()) << "the reset forgets the capture";

	Show(2);
	EXPECT_EQ(Record(2).CachedEnemyCount, 0) << "a begin-show counts the room's enemies afresh";
}

TEST_F(FMasterOverseerTest, EventsOfAStreamingActorOutsideTheLevelChangeNothing)
{
	ALevelGenRoomStreamingActor* Stranger = World->SpawnActor<ALevelGenRoomStreamingActor>();
	// The index is that of a real room on purpose. A handler that trusted the actor's index
	// instead of checking that the actor belongs to the level would alter record 1.
	Stranger->RoomIndex = 1;
	// The handlers are bound by hand so that the broadcasts below really reach the overseer.
	// Otherwise the test would pass merely because nobody was listening.
	Stranger->OnRoomBeginShow.AddUniqueDynamic(Overseer(), &UMasterOverseer::OnRoomBeginShow);
	Stranger->OnRoomShown.AddUniqueDynamic(Overseer(), &UMasterOverseer::OnRoomShown);
	Stranger->OnRoomBeginHide.AddUniqueDynamic(Overseer(), &UMasterOverseer::OnRoomBeginHide);
	URoomEventRecorder* Recorder = Listen();

	// The actor's state is set before the matching broadcast, so a handler that reads it finds a
	// state that fits the event, and the actor being a stranger is the reason left for ignoring
	// it.
	Stranger->SetRoomStateForTesting(ERoomState::Visible);
	Stranger->OnRoomBeginShow.Broadcast(Stranger);
	Stranger->OnRoomShown.Broadcast(Stranger);
	Stranger->SetRoomStateForTesting(ERoomState::Visible, ERoomStreamingOperation::Hiding);
	Stranger->OnRoomBeginHide.Broadcast(Stranger);

	EXPECT_TRUE(Recorder->Events.IsEmpty()) << "no readiness of room -1 or of the stranger's room";
	EXPECT_TRUE(Record(1).IsRoomHidden());
	// A Shown accepted for this hidden record without a begin-show would have set the flag, as in
	// the table of the visibility test.
	EXPECT_FALSE(Record(1).bLoadStateIsFaulty);
}

// A miss is a read: the shared invalid record comes back fresh, and no listener hears of a reset.
TEST_F(FMasterOverseerTest, ALookupThatMissesTouchesNoLiveRecordOrListener)
{
	Show(0);
	URadudRoomActivationManager* Activation = GameState()->GetRoomActivationManager();
	// Gives room 0 an activation that can be seen to survive. If a miss ran the full reset of a
	// record, this state and the recorder would be where it showed.
	Activation->ActivateRoom(World, 0, ERoomActivationEventType::PlayerActivation);
	ASSERT_TRUE(Activation->IsSpawnedRoom(0));
	URoomEventRecorder* Recorder = Listen();

	// With three rooms, 3 is the first index past the end, -1 lies below the range and 99 far
	// above it.
	for (const int32 Missing : { -1, 3, 99 })
	{
		FRoomPersistenceData& Fallback = Record(Missing);
		EXPECT_FALSE(Fallback.IsValid());
		EXPECT_FALSE(Fallback.IsRoomGameReady());
		// The fallback is dirtied deliberately. The next miss, here or for room 5 below, has to
		// hand it back with a count of 0 and no snapshots.
		Fallback.CachedEnemyCount = 7;
		Fallback.SubLevelSnapshots.AddDefaulted();
	}
	EXPECT_EQ(Record(5).CachedEnemyCount, 0) << "what a caller wrote into the invalid record is gone";
	EXPECT_FALSE(Record(5).HasSnapshotData());
	EXPECT_TRUE(Recorder->Events.IsEmpty());
	EXPECT_TRUE(Activation->IsSpawnedRoom(0));
	EXPECT_TRUE(Record(0).IsRoomGameReady());
	EXPECT_EQ(Overseer()->GetBiomeData(EBiome::AlienForest).RoomPersistenceDatas.Num(), 3);
	EXPECT_FALSE(Overseer()->DoesRoomPersistenceDataExist(3));
}

TEST_F(FMasterOverseerTest, TheStoreFindsBiomesSnapshotsAndFingerprints)
{
	// Taken before Swamp is first asked for, since GetBiomeData appends an entry for a biome it
	// does not hold. The second request finds that entry, so the count grows by one and the
	// reference stays good.
	const int32 NumBiomes = Overseer()->BiomeMaps.Num();
	FBiomeData& Swamp = Overseer()->GetBiomeData(EBiome::Swamp);
	EXPECT_EQ(Overseer()->BiomeMaps.Num(), NumBiomes + 1);
	EXPECT_EQ(&Overseer()->GetBiomeData(EBiome::Swamp), &Overseer()->BiomeMaps.Last());
	EXPECT_EQ(Swamp.Biome, EBiome::Swamp);

	Fingerprint Stored;
	Stored = TArray<FString>({ TEXT("Hall_A"), TEXT("Hall_B") });
	// Creates the snapshot and fills in the room's index and name. The reference is written
	// through before any other snapshot is added, because growing the array may move this one.
	FRoomSnapshot& Snapshot = Overseer()->GetRoomPersistenceSnapshotByFingerprint(1, Stored);
	EXPECT_EQ(Snapshot.RoomIndex, 1);
	EXPECT_EQ(Snapshot.RoomName, TEXT("Room1"));
	Snapshot.bOnRoomBeginHideSnapshotCapturedOnce = true;

	Fingerprint Asked;
	// The same two names as the stored fingerprint, reversed and in other letter case. They must
	// match the existing snapshot, so the count below stays 1.
	Asked = TArray<FString>({ TEXT("hall_b"), TEXT("HALL_A") });
	EXPECT_TRUE(Overseer()->DoesSublevelRoomSnapshotExistWithFingerprint(1, Asked));
	EXPECT_TRUE(UMasterOverseer::HasRoomSublevelSetupUnloadedOnce(World, 1, Asked)) << "order and case do not matter";
	EXPECT_EQ(Record(1).SubLevelSnapshots.Num(), 1);

	Fingerprint Other;
	Other.Add(TEXT("Vault"));
	EXPECT_FALSE(Overseer()->DoesSublevelRoomSnapshotExistWithFingerprint(1, Other));
	EXPECT_EQ(Record(1).SubLevelSnapshots.Num(), 1) << "asking whether one exists adds none";
	// Gives the same answer as the existence check above but by another route: it fetches the
	// snapshot, creating it if needed, and reads its captured-once flag, which is false in a new
	// one.
	EXPECT_FALSE(UMasterOverseer::HasRoomSublevelSetupUnloadedOnce(World, 1, Other));
	EXPECT_EQ(Record(1).SubLevelSnapshots.Num(), 2) << "looking one up adds an empty one";

	EXPECT_TRUE(UMasterOverseer::GetRoomSublevelFingerprint(World, 1).SublevelFingerprint.IsEmpty()) << "a room that chose no sublevels";
	// Room 7 has no record and gets a marker in place of sublevel names. A null world gives a
	// different marker, whatever the room index.
	EXPECT_EQ(UMasterOverseer::GetRoomSublevelFingerprint(World, 7).ToString(), TEXT("[<ghost>]"));
	EXPECT_EQ(UMasterOverseer::GetRoomSublevelFingerprint(nullptr, 1).ToString(), TEXT("[<singleroom>]"));
}

// Uses plain TEST, since a null world is all the call needs and no rooms or biome have to be set
// up.
TEST(MasterOverseerFingerprint, ASingleRoomWorldFingerprintsItsRoomAlone)
{
	EXPECT_EQ(UMasterOverseer::GetRoomSublevelFingerprint(nullptr, 0).ToString(), TEXT("[<singleroom>]"));
}

// Showing a room starts a 3 s timer, while a deactivation after an activation starts one of 10 s.
// At sixty steps a second, 170 steps are 2.83 s and 20 more make 3.17 s. Likewise 590 steps are
// 9.83 s and 610 are 10.17 s, so the checks stand just either side of both limits.
TEST_F(FMasterOverseerTest, AShownRoomNotActivatedIsDespawnedOnceAfterThreeSeconds)
{
	Show(1);
	AActor* First = PlaceDespawnee(1);
	Step(170);
	EXPECT_TRUE(IsValid(First)) << "before 3 s";
	Step(20);
	EXPECT_FALSE(IsValid(First));
	EXPECT_EQ(Despawns(1), 1);

	AActor* Second = PlaceDespawnee(1);
	// There has been no activation since the show timer fired, so its handle is still set and this
	// call starts nothing, even though 700 steps go well past 10 s.
	Overseer()->OnRoomDeactivated(1, ERoomActivationEventType::Deactivation);
	Step(700);
	EXPECT_TRUE(IsValid(Second)) << "a fired timer keeps its handle: no second timer until an activation";

	// The activation clears the old handle, which is what lets the deactivation on the next line
	// start a new timer.
	Overseer()->OnRoomActivated(1, ERoomActivationEventType::PlayerActivation);
	Overseer()->OnRoomDeactivated(1, ERoomActivationEventType::Deactivation);
	// Placed after the timer has started and still despawned: the room's actors are looked up when
	// the timer fires, not when it is set.
	AActor* Third = PlaceDespawnee(1);
	Step(590);
	EXPECT_TRUE(IsValid(Third)) << "before 10 s";
	Step(20);
	EXPECT_FALSE(IsValid(Third));
}

TEST_F(FMasterOverseerTest, ADeactivationTimerSparesRoomsThatAreActiveOrNotReady)
{
	Show(1);
	AActor* NotReady = PlaceDespawnee(1);
	// Readiness is withdrawn while the 3 s timer is still running. The timer's own check on firing
	// has to spare the actor.
	Overseer()->SetRoomGameReady(1, false);
	Step(200);
	EXPECT_TRUE(IsValid(NotReady)) << "not game-ready when the timer fired";

	Show(2);
	AActor* Active = PlaceDespawnee(2);
	// The activation ends the timer begun by the show, so what is measured from here is the 10 s
	// one.
	Overseer()->OnRoomActivated(2, ERoomActivationEventType::PlayerActivation);
	Overseer()->OnRoomDeactivated(2, ERoomActivationEventType::Deactivation);
	// At sixty steps a second this is 5 s, halfway through the timer. The 700 steps after the
	// re-activation carry the clock well past the original deadline.
	Step(300);
	Overseer()->OnRoomActivated(2, ERoomActivationEventType::PlayerActivation);
	Step(700);
	EXPECT_TRUE(IsValid(Active)) << "re-activated within 10 s";

	// The manager is told of the activation, but the deactivation goes straight to the overseer.
	// The two now disagree, so the timer does run out and must defer to the manager.
	GameState()->GetRoomActivationManager()->ActivateRoom(World, 2, ERoomActivationEventType::ManualActivation);
	Overseer()->OnRoomDeactivated(2, ERoomActivationEventType::Deactivation);
	Step(700);
	EXPECT_TRUE(IsValid(Active)) << "still active for the activation manager";
}

TEST_F(FMasterOverseerTest, ReadinessBroadcastsEveryCallWithTheAnnouncedOverseer)
{
	URoomEventRecorder* Recorder = Listen();
	Overseer()->SetRoomGameReady(0, true);
	// The value does not change, yet a second event is expected: callers can announce readiness
	// again, for example once an overseer has joined the room.
	Overseer()->SetRoomGameReady(0, true);
	EXPECT_EQ(Recorder->Events, TArray<FString>({ TEXT("ready 0"), TEXT("ready 0") }));
	EXPECT_EQ(Recorder->ReadyOverseers[0], nullptr) << "no overseer announced yet";

	ARoomOverseer* First = SpawnOverseer(0);
	EXPECT_EQ(Record(0).OwningOverseer, First) << "an overseer of the running biome announces itself";
	ARoomOverseer* Second = SpawnOverseer(0);
	EXPECT_EQ(Record(0).OwningOverseer, First) << "the first announcer keeps the room";
	EXPECT_FALSE(Overseer()->TryAnnounceGameReadyRoom(Second));
	EXPECT_TRUE(Overseer()->DeannounceGameReadyRoom(First));
	// The flags are changed between deannouncing and announcing because the announcement copies
	// them from the overseer into the record.
	First->bCombatRoom = false;
	First->bRoomActivatesAdjacentOpenAreas = true;
	EXPECT_TRUE(Overseer()->TryAnnounceGameReadyRoom(First));
	EXPECT_FALSE(Record(0).bIsCombatRoom);
	EXPECT_TRUE(Record(0).bRoomActivatesAdjacentOpenAreas);
	Overseer()->SetRoomGameReady(0, true);
	EXPECT_EQ(Recorder->ReadyOverseers.Last(), First);
	// Second is alive in the same room too but was refused, so the list holds just the overseer
	// that owns the record.
	EXPECT_EQ(UMasterOverseer::GetRoomOverseers(World), TArray<ARoomOverseer*>({ First }));

	// Marking the object as garbage makes it invalid without ending its play, so it gets no chance
	// to deannounce itself and the record is left with a stale owner.
	First->MarkAsGarbage();
	EXPECT_TRUE(Overseer()->TryAnnounceGameReadyRoom(Second)) << "an owner gone without deannouncing is replaced";
	// The record held false from First. Taking over the room brings in Second's own flag.
	EXPECT_TRUE(Record(0).bIsCombatRoom);
	EXPECT_FALSE(Overseer()->DeannounceGameReadyRoom(First));
	// Destroy, unlike the marking above, ends the actor's play, and that is where it gives up the
	// room.
	Second->Destroy();
	EXPECT_EQ(Record(0).OwningOverseer, nullptr) << "an overseer leaving play deannounces itself";
	EXPECT_FALSE(Overseer()->TryAnnounceGameReadyRoom(nullptr));
}

TEST_F(FMasterOverseerTest, AnOverseerAnnouncesItselfOnlyInItsBiome)
{
	ARoomOverseer* Room1 = SpawnOverseer(1);
	ASSERT_EQ(Room1->GetRoomIndex(), 1);
	EXPECT_EQ(Record(1).OwningOverseer, Room1);

	// Empties the ownership first. Otherwise the old announcement would still stand and the final
	// check could not tell whether a new one had been made.
	Overseer()->DeannounceGameReadyRoom(Room1);
	Room1->ActiveBiomes = { EBiome::Swamp };
	// Repeats by hand the initialization in which an overseer announces itself, now with a biome
	// list that lacks the running AlienForest.
	Room1->MapCompleteInitializations();
	EXPECT_EQ(Record(1).OwningOverseer, nullptr) << "an overseer of another biome stays out";
}

TEST_F(FMasterOverseerTest, ReadinessQueriesAddNoRecords)
{
	Show(1);
	EXPECT_TRUE(UMasterOverseer::IsRoomReadyByRoomIndex(World, 1));
	EXPECT_FALSE(UMasterOverseer::IsRoomReadyByRoomIndex(World, 2));
	EXPECT_FALSE(UMasterOverseer::IsRoomReadyByRoomIndex(nullptr, 1));
	EXPECT_TRUE(UMasterOverseer::IsRoomReadyAtLocation(World, RoomCenter(1), -1));
	// Half the spacing from the centre of room 1 is midway to its neighbour, outside the bounds of
	// both.
	EXPECT_FALSE(UMasterOverseer::IsRoomReadyAtLocation(World, RoomCenter(1) + FVector(RoomSpacing * 0.5f, 0.f, 0.f), -1)) << "between rooms";

	// A biome with no records yet: entering it made one, which the test takes away again.
	Biomes()->SetCurrentBiome(EBiome::Swamp);
	Overseer()->BiomeMaps.RemoveAll([](const FBiomeData& Data) { return Data.Biome == EBiome::Swamp; });
	// Counted after the removal. A readiness query that went through GetBiomeData would append
	// Swamp again and raise this number.
	const int32 NumBiomes = Overseer()->BiomeMaps.Num();
	EXPECT_FALSE(UMasterOverseer::IsRoomReadyByRoomIndex(World, 1)) << "a biome never entered";
	EXPECT_EQ(Overseer()->BiomeMaps.Num(), NumBiomes);
}

TEST_F(FMasterOverseerTest, LeavingForNoBiomeClearsTheWorldButKeepsTheRecords)
{
	AActor* Debris = World->SpawnActor<AActor>();
	AActor* Kept = World->SpawnActor<AActor>();
	// This tag is the one difference between the two plain actors, so it alone decides which
	// survives the clearing.
	Kept->Tags.Add(TEXT("Persistent"));
	Show(1);
	// Calls the overseer's handler directly, without moving the biome manager to another biome.
	Overseer()->OnBiomeChanged(EBiome::NoBiome);
	EXPECT_FALSE(IsValid(Debris));
	EXPECT_TRUE(IsValid(Kept));
	EXPECT_EQ(Overseer()->GetBiomeData(EBiome::AlienForest).RoomPersistenceDatas.Num(), 3);
	EXPECT_TRUE(Overseer()->GetBiomeData(EBiome::AlienForest).RoomPersistenceDatas[1].IsRoomGameReady());
}

TEST_F(FMasterOverseerTest, ShutdownStopsTheTimersAndBootingForgetsTheRooms)
{
	Show(1);
	AActor* Spared = PlaceDespawnee(1);
	Overseer()->LocatorSpawnExclusions.Add(FTransform::Identity);
	// The timer started by the show is still pending here. The 200 steps below pass its 3 s, so a
	// handle that was merely forgotten and not cleared would still let it despawn the actor.
	Biomes()->SetCurrentBiomeState(EBiomeState::Shutdown);
	EXPECT_FALSE(Record(1).DeactivationTimerHandle.IsValid());
	EXPECT_TRUE(Overseer()->LocatorSpawnExclusions.IsEmpty());
	Step(200);
	EXPECT_TRUE(IsValid(Spared));

	Biomes()->SetCurrentBiomeState(EBiomeState::Booting);
	EXPECT_TRUE(Overseer()->GetBiomeData(EBiome::AlienForest).RoomPersistenceDatas.IsEmpty());
}

TEST_F(FMasterOverseerTest, TheDumpListsEveryRecord)
{
	Show(1);
	// Shown without a begin-show leaves the room hidden and flags it, which gives the dump a line
	// with faulty=1 beside an ordinary hidden room and a shown one.
	RaiseRoomEvent(2, TEXT("Shown"));
	EXPECT_EQ(Overseer()->DescribeRooms(), TArray<FString>({
		TEXT("Room 0 'Room0' Hidden ready=0 faulty=0 loaded=0 enemies=0 entries=0"),
		TEXT("Room 1 'Room1' Shown ready=1 faulty=0 loaded=0 enemies=0 entries=0"),
		TEXT("Room 2 'Room2' Hidden ready=0 faulty=1 loaded=0 enemies=0 entries=0"),
	}));
}

TEST_F(FMasterOverseerTest, ATemplateCardIsUsedOncePerBiomeAndOnlyWhenAllowed)
{
	EXPECT_FALSE(UMasterOverseer::UseTemplateCard(World, 4)) << "never allowed";
	// Card 9 is listed twice. Using it once takes both copies out of the unused list, so 4 and 2
	// remain, in the order given here.
	EXPECT_FALSE(UMasterOverseer::DefineAllowedTemplateCards(World, { 4, 9, 2, 9 })) << "the definition answers false, as content knows it";
	EXPECT_TRUE(UMasterOverseer::UseTemplateCard(World, 9));
	EXPECT_FALSE(UMasterOverseer::UseTemplateCard(World, 9)) << "once";
	EXPECT_TRUE(UMasterOverseer::HasTemplateCardBeenUsed(World, 9));
	EXPECT_EQ(UMasterOverseer::GetUnusedTemplateCards(World), TArray<int32>({ 4, 2 })) << "in the allowed deck's order";
	EXPECT_FALSE(UMasterOverseer::FreeTemplateCards(World, { 4 })) << "nothing used to free";
	EXPECT_TRUE(UMasterOverseer::FreeTemplateCards(World, { 9, 4 }));
	EXPECT_TRUE(UMasterOverseer::UseTemplateCard(World, 9)) << "use, free, use";
	EXPECT_TRUE(UMasterOverseer::UseTemplateCard(World, 4));
	EXPECT_TRUE(UMasterOverseer::UseTemplateCard(World, 2));
	EXPECT_TRUE(UMasterOverseer::GetUnusedTemplateCards(World).IsEmpty()) << "all used";
	EXPECT_FALSE(UMasterOverseer::UseTemplateCard(nullptr, 2)) << "no master overseer";

	UMasterOverseer::SetBiomeDifficultySetting(World, EBiome::Swamp, -3);
	EXPECT_EQ(UMasterOverseer::GetBiomeDifficultySetting(World, EBiome::Swamp), -3) << "nothing clamped";
	EXPECT_EQ(UMasterOverseer::GetBiomeDifficultySetting(World, EBiome::AlienForest), 0);
	Biomes()->SetCurrentBiomeState(EBiomeState::Booting);
	EXPECT_TRUE(UMasterOverseer::GetUnusedTemplateCards(World).IsEmpty()) << "a biome booting again forgets its decks";
}

TEST_F(FMasterOverseerTest, ExtraActorsComeOncePerReadyRoomAndOnlyLocalOnesThatDoNotReplicate)
{
	// Entries 0 and 3 share a class but differ in mode. A server-only entry that spawned would
	// raise the marker count to 2, so the expected 1 covers that as well.
	Overseer()->RoomExtraActorSpawns = {
		Extra(ARoomsTestMarker::StaticClass(), EExtraActorSpawnMode::LocalOnly, true),
		Extra(ARoomsTestOtherMarker::StaticClass(), EExtraActorSpawnMode::LocalOnly, false),
		Extra(ARoomsTestReplicatedMarker::StaticClass(), EExtraActorSpawnMode::LocalOnly, false),
		Extra(ARoomsTestMarker::StaticClass(), EExtraActorSpawnMode::ServerOnly, true),
	};
	EXPECT_EQ(Overseer()->RoomExtraActorSpawns[0], Overseer()->RoomExtraActorSpawns[3]) << "entries are equal by class";
	struct FStep
	{
		const TCHAR* Name;
		bool bReady;
		int32 Destroyed;
		int32 Kept;
	};
	// The second ready finds the room's actors still alive and adds none. Going unready destroys
	// the actor whose entry asks for it and leaves the other, so the last ready has one to replace
	// and the counts return to 1 and 1.
	const FStep Steps[] = {
		{ TEXT("ready"), true, 1, 1 },
		{ TEXT("ready again"), true, 1, 1 },
		{ TEXT("unready: the destroyed-on-unload one goes"), false, 0, 1 },
		{ TEXT("ready once more: only it comes anew"), true, 1, 1 },
	};
	for (const FStep& Step : Steps)
	{
		Overseer()->SetRoomGameReady(1, Step.bReady);
		EXPECT_EQ(CountLive(ARoomsTestMarker::StaticClass()), Step.Destroyed) << Step.Name;
		EXPECT_EQ(CountLive(ARoomsTestOtherMarker::StaticClass()), Step.Kept) << Step.Name;
		EXPECT_EQ(CountLive(ARoomsTestReplicatedMarker::StaticClass()), 0) << Step.Name << ": a replicating class never";
	}
	// FindRef gives an empty pointer when room 1 has no entry, so a spawn that never happened
	// fails at the assertion and is not dereferenced.
	const AActor* Spawned = Overseer()->RoomExtraActorSpawns[1].SpawnedActors.FindRef(1).Get();
	ASSERT_NE(Spawned, nullptr);
	EXPECT_TRUE(Spawned->GetActorLocation().Equals(RoomCenter(1))) << "at the centre of the room's bounds";
	EXPECT_TRUE(Overseer()->RoomExtraActorSpawns[3].SpawnedActors.IsEmpty()) << "a server-only entry spawns nothing";

	// The next biome's room 1 is another room: it gets its own.
	Biomes()->SetCurrentBiomeState(EBiomeState::Shutdown);
	Overseer()->SetRoomGameReady(1, true);
	EXPECT_EQ(CountLive(ARoomsTestOtherMarker::StaticClass()), 2);
}
