// Tracked actors and the rooms' enemy counts: trackers register their owners, the per-frame
// update moves them between the rooms' lists under each update method, and the counts, threats,
// spawn tallies and cleared rooms follow.
#include "Async/TaskGraphInterfaces.h"
#include "CorvainGameState.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Spawning/EnemyMaterializerBase.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawningConsoleVariables.h"
#include "RoomsWorldTest.h"

namespace
{
	// Builds rooms 0 to 2 with a started biome for each test, and gives the tests direct access to
	// the overseer's record of a room, so they can compare the list, the count and the threats
	// after one action.
	class FTrackedActorTest : public FRoomsWorldTest
	{
	protected:
		void SetUp() override
		{
			FRoomsWorldTest::SetUp();
			MakeRooms(3);
			StartBiome();
		}

		void TearDown() override
		{
			// Console variables belong to the process, not to the world, so a method or a block
			// left set by one test would carry over into the next. Both are put back here even if
			// an assertion ended the test early.
			SpawningConsoleVariables::CVarTickTrackedActorsMethod->Set(2);
			SpawningConsoleVariables::CVarBlockAllEnemySpawns->Set(0);
			FRoomsWorldTest::TearDown();
		}

		AEnemyBase* SpawnEnemy(const FVector& Location, bool bTracked = true)
		{
			FActorSpawnParameters Params;
			// Tests place two enemies on the same room centre; without this override the spawn
			// could be shifted or refused because of the collision.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator, Params);
			if (bTracked)
			{
				// Registering the component is what puts the enemy on its room's list; no frame
				// has to run. With bTracked false the enemy stands in the room but is neither
				// listed nor counted until a test transfers it by hand.
				NewObject<URoomTrackerComponent>(Enemy, TEXT("Tracker"))->RegisterComponent();
			}
			return Enemy;
		}

		// One frame of the world, and the game-thread tasks the frame's workers posted.
		void Frame()
		{
			Step();
			FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		}

		// Returned by reference on purpose: some tests write to the record, for example to reset a
		// count or to slip an actor into the list.
		FRoomPersistenceData& Record(int32 Room) { return Overseer()->GetRoomPersistenceData(Room); }
		int32 Count(int32 Room) { return Record(Room).CachedEnemyCount; }
	};
}

TEST_F(FTrackedActorTest, AnEnemyWalkingBetweenRoomsMovesListsAndCountsUnderEveryMethod)
{
	for (const int32 Method : { 0, 1, 2 })
	{
		SCOPED_TRACE(Method);
		SpawningConsoleVariables::CVarTickTrackedActorsMethod->Set(Method);
		// The same world serves all three passes, so each one has to end with its enemy gone and
		// the counts back at 0, or the next pass would start from wrong numbers.
		AEnemyBase* Enemy = SpawnEnemy(RoomCenter(1));
		EXPECT_TRUE(Record(1).TrackedActors.Contains(Enemy)) << "registered in the room it stands in";
		EXPECT_EQ(Count(1), 1);
		EXPECT_TRUE(Record(1).EnemiesConsideredAsThreatsInRoom.Contains(TSoftObjectPtr<AEnemyBase>(Enemy))) << "an enemy entering alive is a threat";

		Enemy->SetActorLocation(RoomCenter(2));
		Step();
		if (Method == 2)
		{
			EXPECT_EQ(Count(2), 0) << "the worker's changes wait for the game thread's task";
			// Waiting comes before draining the queue: until the worker is done, the task that
			// applies its changes may not have been posted, and the drain would find nothing to
			// run.
			Overseer()->WaitForTrackedActorsTask();
			FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		}
		EXPECT_FALSE(Record(1).TrackedActors.Contains(Enemy));
		EXPECT_TRUE(Record(2).TrackedActors.Contains(Enemy));
		EXPECT_EQ(Count(1), 0);
		EXPECT_EQ(Count(2), 1);

		// No frame runs between this call and the checks, so the enemy leaves the count through
		// its destruction and not through the per-frame update.
		Enemy->Destroy();
		EXPECT_EQ(Count(2), 0) << "a destroyed enemy leaves its room";
		EXPECT_TRUE(Record(2).TrackedActors.IsEmpty());
		Frame();
	}
}

TEST_F(FTrackedActorTest, OutsideEveryRoomAnActorFallsBackOrLeavesAndCountsDown)
{
	// Method 1 applies its moves within the step, so one frame is enough and there is no worker to
	// wait for.
	SpawningConsoleVariables::CVarTickTrackedActorsMethod->Set(1);
	AEnemyBase* Spawned = SpawnEnemy(RoomCenter(0));
	URoomTrackerComponent* SpawnedTracker = Spawned->FindComponentByClass<URoomTrackerComponent>();
	// Room 2 is neither where the enemy stands nor beside the gap it is moved to, so turning up
	// there can come only from this spawn info. The wanderer gets no such info.
	SpawnedTracker->SetRadudSpawnInfo(2, -1, nullptr);
	AEnemyBase* Wanderer = SpawnEnemy(RoomCenter(0));
	URoomTrackerComponent* WandererTracker = Wanderer->FindComponentByClass<URoomTrackerComponent>();
	ASSERT_EQ(Count(0), 2);

	// Half the spacing from room 0's centre lies in the gap between rooms 0 and 1, inside neither.
	const FVector Between = RoomCenter(0) + FVector(RoomSpacing * 0.5f, 0.f, 0.f);
	Spawned->SetActorLocation(Between);
	Wanderer->SetActorLocation(Between);
	Frame();
	EXPECT_TRUE(Record(2).TrackedActors.Contains(Spawned)) << "the room it was spawned in";
	EXPECT_FALSE(Record(0).TrackedActors.Contains(Wanderer));
	EXPECT_FALSE(Record(1).TrackedActors.Contains(Wanderer));
	EXPECT_EQ(Count(0), 0);
	EXPECT_EQ(Count(2), 1);
	// Both actors left room 0, but the one with a spawn room was listed again in room 2. The
	// countdown is for an actor that has no room left to belong to.
	EXPECT_TRUE(WandererTracker->IsOutOfRoomCountdownRunning());
	EXPECT_FALSE(SpawnedTracker->IsOutOfRoomCountdownRunning());

	Wanderer->SetActorLocation(RoomCenter(1));
	// Here -1 stands for no room, as the source or as the target. The transfer is called directly,
	// without a frame, so what follows is the work of this call alone.
	Overseer()->TransferTrackedActorRooms(Wanderer, -1, 1);
	EXPECT_FALSE(WandererTracker->IsOutOfRoomCountdownRunning()) << "entering a room stops it";
	Overseer()->TransferTrackedActorRooms(Wanderer, -1, 1);
	EXPECT_EQ(Count(1), 1) << "registering where it is listed already counts nothing";

	// The flag is set without broadcasting the death, which would already have taken the enemy off
	// the list. It is therefore still in room 1 when it is transferred out, and the count falls
	// from 1 to 0.
	Wanderer->GetHealthComponent()->bIsAlive = false;
	Overseer()->TransferTrackedActorRooms(Wanderer, 1, -1);
	EXPECT_FALSE(WandererTracker->IsOutOfRoomCountdownRunning()) << "a dead enemy starts no countdown";
	EXPECT_EQ(Count(1), 0);
}

TEST_F(FTrackedActorTest, TheLastThreatOfAnExploredRoomClearsIt)
{
	UProgressManager* Progress = GameState()->GetProgressManager();
	AEnemyBase* First = SpawnEnemy(RoomCenter(1));
	AEnemyBase* Second = SpawnEnemy(RoomCenter(1));
	AEnemyBase* Unexplored = SpawnEnemy(RoomCenter(2));
	// Room 1 holds two threats and is explored; room 2 holds one and is not. The first kill leaves
	// room 1 with one threat, the second leaves none and clears it, while room 2 also runs out of
	// threats but stays uncleared.
	Progress->ExploredRooms.Add(1);

	Overseer()->OnEnemyKilled(First);
	EXPECT_FALSE(Progress->ClearedRooms.Contains(1)) << "a threat is left";
	Overseer()->OnEnemyKilled(Second);
	EXPECT_TRUE(Progress->ClearedRooms.Contains(1));
	EXPECT_EQ(Count(1), 2) << "a kill does not count an enemy out: leaving the room does";
	Overseer()->OnEnemyKilled(Unexplored);
	EXPECT_FALSE(Progress->ClearedRooms.Contains(2)) << "a room not explored yet is not cleared";
	// A null enemy has to be tolerated; the test passes here by simply returning from the call.
	Overseer()->OnEnemyKilled(nullptr);
}

TEST_F(FTrackedActorTest, ACountNeverGoesBelowZero)
{
	AEnemyBase* Enemy = SpawnEnemy(RoomCenter(1));
	// Only the number is reset; the enemy stays on the list, so transferring it out still takes
	// one off. Unclamped, the count would go to -1 and the next enemy would bring it to 0 instead
	// of 1.
	Record(1).CachedEnemyCount = 0;
	Overseer()->TransferTrackedActorRooms(Enemy, 1, -1);
	EXPECT_EQ(Count(1), 0) << "an enemy counted out of a room whose count was reset meanwhile";
	SpawnEnemy(RoomCenter(1));
	EXPECT_EQ(Count(1), 1) << "the next enemy in counts from 0, not from -1";
}

TEST_F(FTrackedActorTest, ADyingEnemyLeavesItsRoomAtItsDeathNotWhenItsBodyGoes)
{
	AEnemyBase* Enemy = SpawnEnemy(RoomCenter(1));
	AEnemyBase* Other = SpawnEnemy(RoomCenter(1));
	ASSERT_EQ(Count(1), 2);
	// Raising the delegate by hand separates the death from the removal of the actor, which stays
	// valid and in place.
	Enemy->GetHealthComponent()->OnDeath.Broadcast(Enemy, FCorvainDamageEvent());
	ASSERT_TRUE(IsValid(Enemy)) << "the body lingers";
	EXPECT_EQ(Count(1), 1);
	EXPECT_FALSE(Record(1).TrackedActors.Contains(Enemy));
	EXPECT_TRUE(Record(1).TrackedActors.Contains(Other));
	// The body still lies at room 1's centre, where an update going by location alone would list
	// it again and bring the count back to 2.
	Frame();
	EXPECT_FALSE(Record(1).TrackedActors.Contains(Enemy)) << "the per-frame update does not list the body again";
	// The death already took the count from 2 to 1. A second deduction here would leave 0 while
	// the other enemy is still in the room.
	Enemy->Destroy();
	EXPECT_EQ(Count(1), 1) << "the body going counts nothing twice";
}

TEST_F(FTrackedActorTest, SpawnTalliesCountClassesAndTrackerlessActors)
{
	AEnemyBase* Untracked = SpawnEnemy(RoomCenter(1), false);
	AEnemyBase* Tracked = SpawnEnemy(RoomCenter(1));
	// Spawning an enemy adds nothing to the tallies; these calls do. The room index -1 and the
	// null actor are ignored, so four calls leave a tally of 2.
	UMasterOverseer::AddActorSpawnedByRoom(World, 1, Untracked);
	UMasterOverseer::AddActorSpawnedByRoom(World, 1, Tracked);
	UMasterOverseer::AddActorSpawnedByRoom(World, -1, Tracked);
	UMasterOverseer::AddActorSpawnedByRoom(World, 1, nullptr);
	EXPECT_EQ(Record(1).RoomSpawns.FindRef(AEnemyBase::StaticClass()), 2);
	// An actor without a tracker gets onto no room's list by itself, so it is kept in this
	// separate one.
	EXPECT_EQ(Record(1).RuntimeSpawnedTrackerlessActors.Num(), 1);
	EXPECT_EQ(Overseer()->GetSpawnCountOfClassBaseTypeByRoomIndex(AActor::StaticClass(), 1), 2) << "classes derived from the type count";
	EXPECT_EQ(UMasterOverseer::GetSpawnCountOfClassBaseType(World, AEnemyBase::StaticClass()), 2);
	EXPECT_EQ(UMasterOverseer::GetTotalNumberOfEnemiesSpawnedInRoom(World, 1, true), 2);
	EXPECT_EQ(Overseer()->GetRoomSpawnsByIndex(1).FindRef(TEXT("EnemyBase")), 2);

	// Three removals against a tally of 2 run 2, 1, 0 and then stay at 0.
	for (int32 Remove = 0; Remove < 3; ++Remove)
	{
		UMasterOverseer::RemoveActorSpawnedByRoom(World, 1, AEnemyBase::StaticClass());
	}
	EXPECT_EQ(Record(1).RoomSpawns.FindRef(AEnemyBase::StaticClass()), 0) << "never below 0, and the key stays";
	// FindRef gives 0 for a missing key as well, so this check is what tells a kept key from a
	// dropped one.
	EXPECT_TRUE(Record(1).RoomSpawns.Contains(AEnemyBase::StaticClass()));

	// Room 1's tally is down to 0 by now, yet both enemies still show up here. The room queries
	// that follow find the tracked one alone, because the other is on no room's list.
	EXPECT_EQ(UMasterOverseer::GetGlobalEnemiesSortedList(World).FindRef(TEXT("enemybase")), 2) << "names compare without regard to case";
	EXPECT_EQ(UMasterOverseer::GetAliveAndActiveEnemiesInRoom(World, 1), TArray<AEnemyBase*>({ Tracked }));
	const TMap<FName, int32> ClassCounts = AEnemyManager::Get(World)->TryGetEnemyClassCountsInRoom(1);
	EXPECT_EQ(ClassCounts.Num(), 1);
	EXPECT_EQ(ClassCounts.FindRef(AEnemyBase::StaticClass()->GetFName()), 1) << "only the room's alive and active enemies count";
	EXPECT_TRUE(AEnemyManager::Get(World)->TryGetEnemyClassCountsInRoom(2).IsEmpty());
	EXPECT_EQ(UMasterOverseer::GetRoomTrackedActorsByTypeByRoomIndex(World, AEnemyBase::StaticClass(), 1), TArray<AActor*>({ Tracked }));
	EXPECT_TRUE(UMasterOverseer::GetRoomTrackedActorsByTypeByRoomIndex(World, nullptr, 1).IsEmpty());
}

TEST_F(FTrackedActorTest, SpawnBlocksComeFromTheSwitchTheOverseerAndTheRooms)
{
	EXPECT_FALSE(UMasterOverseer::AreAllSpawnsblocked(World));
	SpawningConsoleVariables::CVarBlockAllEnemySpawns->Set(1);
	// With no world there is no overseer to ask, so the console variable has to be tested before
	// the overseer is looked up.
	EXPECT_TRUE(UMasterOverseer::AreAllSpawnsblocked(nullptr)) << "the switch holds without a master overseer";
	SpawningConsoleVariables::CVarBlockAllEnemySpawns->Set(0);
	// The switch is off again, so the overseer's flag alone accounts for the answer.
	Overseer()->bAllEnemySpawnsBlocked = true;
	EXPECT_TRUE(UMasterOverseer::AreAllSpawnsblocked(World));

	// Handled events are kept by room and by type: this entry answers for arena activation in room
	// 2 and not for player activation there.
	Record(2).SpawnHandledActivationEvents.Add(ERoomActivationEventType::ArenaActivation);
	EXPECT_TRUE(UMasterOverseer::HasRoomHandledActivationEvent(World, 2, ERoomActivationEventType::ArenaActivation));
	EXPECT_FALSE(UMasterOverseer::HasRoomHandledActivationEvent(World, 2, ERoomActivationEventType::PlayerActivation));
	EXPECT_FALSE(UMasterOverseer::HasRoomHandledActivationEvent(nullptr, 2, ERoomActivationEventType::ArenaActivation));
}

TEST_F(FTrackedActorTest, AWaitingPortalCountsForItsRoomButIsNoThreat)
{
	// The test adds no tracker; the materializer brings its own, which is why the count rises on
	// spawning.
	AEnemyMaterializerBase* Portal = World->SpawnActor<AEnemyMaterializerBase>(RoomCenter(1), FRotator::ZeroRotator);
	ASSERT_NE(Portal->GetRoomTrackerComponent(), nullptr);
	EXPECT_EQ(Count(1), 1) << "its tracker registered it";
	EXPECT_TRUE(Record(1).EnemiesConsideredAsThreatsInRoom.IsEmpty()) << "its death can never clear the room";
	EXPECT_EQ(UMasterOverseer::GetNumberOfEnemiesWaitingToSpawn(World, 1), 1);
	EXPECT_EQ(UMasterOverseer::GetNumberOfEnemiesWaitingToSpawn(World, 2), 0);

	// 4 spawned in the room: the portal waiting, 2 alive (the portal's count included), 1 gone.
	Record(1).RoomSpawns.Add(AEnemyBase::StaticClass(), 3);
	Record(1).RoomSpawns.Add(AEnemyMaterializerBase::StaticClass(), 1);
	// Registers an untracked enemy by hand, which takes the count from the portal's 1 to 2. One
	// waiting and two counted make 3 of the 4 spawned, the 75 percent expected with materializers
	// included.
	Overseer()->TransferTrackedActorRooms(SpawnEnemy(RoomCenter(1), false), -1, 1);
	const AEnemyManager* Enemies = AEnemyManager::Get(World);
	ASSERT_NE(Enemies, nullptr);
	struct FCase
	{
		bool bIncludeMaterializers;
		float Percent;
	};
	for (const FCase& Case : { FCase{ true, 75.f }, FCase{ false, 100.f } })
	{
		EXPECT_FLOAT_EQ(Enemies->GetPercentageOfEnemiesRemainingInRoom(1, Case.bIncludeMaterializers), Case.Percent) << Case.bIncludeMaterializers;
	}
	EXPECT_FLOAT_EQ(Enemies->GetPercentageOfEnemiesRemainingInRoom(2, true), 0.f) << "nothing spawned: no division by 0";

	// Takes the count from 2 to 1; what remains is the enemy registered by hand.
	Portal->Destroy();
	EXPECT_EQ(Count(1), 1) << "a portal that fired leaves its room's count";
	EXPECT_EQ(UMasterOverseer::GetNumberOfEnemiesWaitingToSpawn(World, 1), 0);
}

// A room's count starts afresh when the room begins to show; the counted actors it already
// lists (a co-op client's copies that arrived before the client streamed the room in) count
// again, so their deaths can still clear it. Actors it does not list, and uncounted ones, do not.
TEST_F(FTrackedActorTest, ARoomBeginningToShowCountsTheEnemiesItAlreadyLists)
{
	AEnemyBase* First = SpawnEnemy(RoomCenter(1));
	AEnemyBase* Second = SpawnEnemy(RoomCenter(1));
	SpawnEnemy(RoomCenter(2));
	AActor* Bystander = World->SpawnActor<AActor>();
	// A plain actor on the list that is not an enemy: if the recount simply took the list's
	// length, it would give 3.
	Record(1).TrackedActors.Add(Bystander);
	ASSERT_EQ(Count(1), 2);

	// The event sets the count to 0 and then adds the listed enemies, giving 2 again. Adding to
	// the old count would give 4, and a bare reset would give 0.
	RaiseRoomEvent(1, TEXT("BeginShow"));
	EXPECT_EQ(Count(1), 2);
	EXPECT_EQ(Record(1).EnemiesConsideredAsThreatsInRoom.Num(), 2);
	EXPECT_EQ(Count(2), 1) << "another room's count is its own";

	Overseer()->TransferTrackedActorRooms(First, 1, -1);
	Overseer()->TransferTrackedActorRooms(Second, 1, -1);
	EXPECT_EQ(Count(1), 0) << "each listed enemy leaves a room it was counted in";
}
