/*
 * Follows enemy portals from their trigger, through the spawn, to their own removal. SpawnPortal
 * builds a portal with a fixed 2 s delay and binds it to a recorder, which then holds the actors
 * that portals have materialized. The triggers covered are a timer that can wait for a player, a
 * room's enemy count, and the share of enemies remaining. The fixture's map decides whether the
 * spawn goes through the room overseer or straight into the world, and this changes the enemy's
 * height and identifier. Timings rest on 60 steps to the second, with checks placed just before
 * and just after each deadline.
 */
#include "EnemyWorldTest.h"

#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/EnemyMaterializerBase.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/PlayerState.h"

namespace
{
	constexpr float PortalHeight = 100.f;

	// One portal, one player. A hand-made level is one room (room 0), so its portals spawn through
	// the room overseer; a generated level before its map exists has no rooms, so they spawn
	// straight into the world.
	class FEnemyMaterializerTest : public FEnemyWorldTest
	{
	protected:
		// Read while the base SetUp runs, so bInRoom must have its final value before that call.
		virtual const TCHAR* MapName() const override { return bInRoom ? TEXT("Enemies") : TEXT("FastBoot_Enemies"); }

		virtual void SetUp() override
		{
			FEnemyWorldTest::SetUp();
			// A fixed seed makes random rolls repeat from run to run.
			FMath::RandInit(140);
			Host = PlaceHost(FVector(-1000.f, 0.f, 100.f));
		}

		// A portal of the test enemy, its construction finished after Prepare.
		AEnemyMaterializerBase* SpawnPortal(TFunction<void(AEnemyMaterializerBase*)> Prepare = nullptr)
		{
			// Deferred spawning lets the class, delay and trigger be set before construction
			// finishes. Prepare runs after the defaults below, so a test can replace any of them,
			// as the abstract enemy class does.
			AEnemyMaterializerBase* Portal =
				World->SpawnActorDeferred<AEnemyMaterializerBase>(AEnemyMaterializerBase::StaticClass(), FTransform(FVector(0.f, 0.f, PortalHeight)));
			Portal->SpawnActorClass = AEnemyTestEnemy::StaticClass();
			// With equal bounds the random delay can only be 2 s, which is what makes the step
			// counts in the tests exact.
			Portal->MaterializeMinTime = 2.f;
			Portal->MaterializeMaxTime = 2.f;
			Portal->OnActorMaterializedComplete.AddDynamic(Recorder(), &UEnemyTestRecorder::OnActorEvent);
			if (Prepare)
			{
				Prepare(Portal);
			}
			Portal->FinishSpawning(FTransform(FVector(0.f, 0.f, PortalHeight)));
			return Portal;
		}

		// Created on first use and shared by all portals of a test, so a test with several portals
		// compares against an earlier count or a running total. It is kept in the root set because
		// a fixture's plain pointer would not protect it from garbage collection during the long
		// steps; TearDown takes it out again.
		UEnemyTestRecorder* Recorder()
		{
			if (Materialized == nullptr)
			{
				Materialized = NewObject<UEnemyTestRecorder>();
				Materialized->AddToRoot();
			}
			return Materialized;
		}

		virtual void TearDown() override
		{
			if (Materialized != nullptr)
			{
				Materialized->RemoveFromRoot();
			}
			FEnemyWorldTest::TearDown();
		}

		// Null when nothing has materialized yet, or when the last recorded actor is not an enemy.
		AEnemyBase* LastSpawned() const
		{
			return Materialized != nullptr && !Materialized->Actors.IsEmpty() ? Cast<AEnemyBase>(Materialized->Actors.Last()) : nullptr;
		}

		// Announces a room's enemy count directly, so a test can choose any room and number
		// without having to spawn or kill enemies.
		void Broadcast(int32 RoomIndex, int32 Count) { UMasterOverseer::Get(World)->OnRoomEnemyCountChanged.Broadcast(RoomIndex, Count); }

		bool bInRoom = true;
		APlayerCharacter* Host = nullptr;
		UEnemyTestRecorder* Materialized = nullptr;
	};

	class FEnemyMaterializerOutsideRoomsTest : public FEnemyMaterializerTest
	{
	protected:
		virtual void SetUp() override
		{
			// Has to come before the base SetUp, which picks the map from this flag.
			bInRoom = false;
			FEnemyMaterializerTest::SetUp();
		}
	};
}

TEST_F(FEnemyMaterializerTest, ATimerPortalInARoomWaitsForAPlayerThenSpawnsAnEliteThroughTheOverseerAndGoes)
{
	ASSERT_EQ(ARoomOverseer::GetActorRoomIndex(Host, -1), 0);
	// The single room is ready from the start, so the player has entered it already: the test
	// takes the player out and lets it enter when it wants.
	UProgressManager::Get(World)->SetPlayerRoom(Host->GetPlayerState(), -1);
	AEnemyMaterializerBase* Portal = SpawnPortal([](AEnemyMaterializerBase* New) {
		New->bIsEliteEnemy = true;
		New->GetRoomLockdownComponent()->bLockdownWhenPlayerSeen = false;
		New->GetRoomLockdownComponent()->EnabledInBiomes = 6;
	});
	// Three seconds, longer than the whole 2 s delay. A delay of 0 afterwards shows that the
	// countdown was never started, not merely that it is still running.
	Step(180);
	EXPECT_EQ(Portal->GetMaterializeDelay(), 0.f) << "no player in the room yet";
	UProgressManager* Progress = UProgressManager::Get(World);
	Progress->SetPlayerRoom(Host->GetPlayerState(), 0);
	EXPECT_FLOAT_EQ(Portal->GetTimeLeftUntilMaterialize(), 2.f);
	Step(30);
	// Leaves for room 1 and comes back. After 30 steps 1.5 s remain, where a restarted countdown
	// would show 2 s again.
	Progress->SetPlayerRoom(Host->GetPlayerState(), 1);
	Progress->SetPlayerRoom(Host->GetPlayerState(), 0);
	EXPECT_NEAR(Portal->GetTimeLeftUntilMaterialize(), 1.5f, 1e-3f) << "a later entry does not restart the countdown";

	// This call uses up an identifier itself, so the enemy should get the next one and the call
	// after the spawn the one after that.
	const uint32 IdBefore = AEnemyManager::GetNewEnemyID(World);
	// With the 30 steps above this makes 119, one short of 2 s; the next two steps cross the
	// deadline.
	Step(89);
	EXPECT_EQ(LastSpawned(), nullptr) << "not before 2 s";
	Step(2);
	AEnemyBase* Enemy = LastSpawned();
	ASSERT_NE(Enemy, nullptr);
	EXPECT_TRUE(Enemy->IsElite());
	EXPECT_EQ(Enemy->GetEnemyID(), IdBefore + 1) << "one new identifier for the overseer's spawn";
	EXPECT_EQ(AEnemyManager::GetNewEnemyID(World), IdBefore + 2);
	EXPECT_NEAR(Enemy->GetActorLocation().Z, PortalHeight + 30.f, 1.f) << "placed 30 above, falling since";
	const URoomLockdownControlComponent* Lockdown = Enemy->FindComponentByClass<URoomLockdownControlComponent>();
	ASSERT_NE(Lockdown, nullptr);
	// The two settings given to the portal's own lockdown component must arrive on the enemy,
	// while automatic lockdown is on without having been set here.
	EXPECT_TRUE(Lockdown->bAutoLockdown);
	EXPECT_FALSE(Lockdown->bLockdownWhenPlayerSeen);
	EXPECT_EQ(Lockdown->EnabledInBiomes, 6);
	EXPECT_TRUE(Portal->HasMaterialized());
	EXPECT_EQ(Portal->GetDespawnComponent(), nullptr) << "the room no longer keeps the portal";
	EXPECT_TRUE(Manager()->GetMaterializers().Contains(Portal));

	// These 25 steps stay within the half second after firing, and the 10 that follow take it
	// past.
	Step(25);
	EXPECT_TRUE(IsValid(Portal));
	Step(10);
	EXPECT_FALSE(IsValid(Portal) && !Portal->IsActorBeingDestroyed()) << "gone 0.5 s after it fired";
	EXPECT_FALSE(Manager()->GetMaterializers().Contains(Portal));
	EXPECT_EQ(Materialized->Actors.Num(), 1);
}

TEST_F(FEnemyMaterializerOutsideRoomsTest, OutsideEveryRoomThePortalSpawnsAtItsFloorWithNoIdentifierAndFailsQuietly)
{
	AEnemyMaterializerBase* Portal = SpawnPortal([](AEnemyMaterializerBase* New) { New->bOnlySpawnIfPlayerIsInRoom = false; });
	EXPECT_FLOAT_EQ(Portal->GetTimeLeftUntilMaterialize(), 2.f) << "told not to wait for a player";
	const uint32 IdBefore = AEnemyManager::GetNewEnemyID(World);
	// One step more than the 2 s countdown, which began at the spawn because this portal does not
	// wait for a player.
	Step(121);
	AEnemyBase* Enemy = LastSpawned();
	ASSERT_NE(Enemy, nullptr);
	EXPECT_NEAR(Enemy->GetActorLocation().Z, PortalHeight, 1.f) << "no lift on the direct path";
	EXPECT_FALSE(Enemy->IsElite()) << "no elite chance without meta-modifiers";
	EXPECT_EQ(AEnemyManager::GetNewEnemyID(World), IdBefore + 1) << "the direct path takes no identifier";
	const URoomLockdownControlComponent* Lockdown = Enemy->FindComponentByClass<URoomLockdownControlComponent>();
	ASSERT_NE(Lockdown, nullptr);
	EXPECT_TRUE(Lockdown->bAutoLockdown);
	EXPECT_TRUE(Lockdown->bLockdownWhenPlayerSeen);

	// A class that cannot be spawned: no enemy and no event, yet the portal still goes.
	AEnemyMaterializerBase* Broken = SpawnPortal([](AEnemyMaterializerBase* New) {
		New->bOnlySpawnIfPlayerIsInRoom = false;
		New->SpawnActorClass = AEnemyTestAbstractEnemy::StaticClass();
	});
	Step(121);
	// The portal counts as done even though its spawn failed, and that is what lets it remove
	// itself. The recorder still holds only the first portal's enemy.
	EXPECT_TRUE(Broken->HasMaterialized());
	EXPECT_EQ(Materialized->Actors.Num(), 1);
	Step(35);
	EXPECT_FALSE(IsValid(Broken) && !Broken->IsActorBeingDestroyed());
}

TEST_F(FEnemyMaterializerTest, CountPortalsListenAfterFiveSecondsToTheirOwnRoomDownToTheirThreshold)
{
	struct FCase
	{
		const char* Name;
		EMaterializeTriggerMethod Method;
		int32 Configured;
		int32 Threshold;
	};
	// The first row configures 7 but expects 2, which shows that the cleared-percentage method
	// ignores the configured number; the absolute method keeps its 4.
	const FCase Cases[] = {
		{"a cleared-percentage portal always waits for 2", EMaterializeTriggerMethod::RoomClearedPercentage, 7, 2},
		{"an absolute portal waits for its own count", EMaterializeTriggerMethod::AbsoluteEnemiesLeft, 4, 4},
	};
	for (const FCase& Case : Cases)
	{
		AEnemyMaterializerBase* Portal = SpawnPortal([&Case](AEnemyMaterializerBase* New) {
			New->MaterializeMethod = Case.Method;
			New->EnemiesLeftToMaterialize = Case.Configured;
		});
		EXPECT_EQ(Portal->GetEnemiesLeftToMaterialize(), Case.Threshold) << Case.Name;
		const int32 Before = Recorder()->Actors.Num();
		// 299 steps are just under 5 s. A count of 0 would satisfy either threshold, so only the
		// portal not listening yet can explain that nothing spawns.
		Step(299);
		Broadcast(0, 0);
		EXPECT_EQ(Recorder()->Actors.Num(), Before) << Case.Name << ": a change in the first 5 s is missed";
		Step(2);
		// Now past 5 s, the portal hears the changes. The wrong room comes with a low enough count
		// and the right room with one too many, so each condition is tested alone.
		Broadcast(1, 0);
		Broadcast(0, Case.Threshold + 1);
		EXPECT_EQ(Recorder()->Actors.Num(), Before) << Case.Name << ": another room, or too many left";
		// Exactly the threshold is enough, and the enemy is recorded before the broadcast returns,
		// with no step in between.
		Broadcast(0, Case.Threshold);
		EXPECT_EQ(Recorder()->Actors.Num(), Before + 1) << Case.Name;
		Broadcast(0, 0);
		EXPECT_EQ(Recorder()->Actors.Num(), Before + 1) << Case.Name << ": it unbound itself";
		// Gives the fired portal its half second to disappear before the next case places one at
		// the same spot.
		Step(31);
	}
}

TEST_F(FEnemyMaterializerTest, AnOverseerSpawnedPortalTakesItsTriggerFromTheRecordAndAnEnemyRollsEliteWithoutOne)
{
	FCategoryMaterializerSpawnInfo Info;
	Info.bUseMaterializerSpawnInfo = true;
	Info.MaterializeMethod = EMaterializeTriggerMethod::AbsoluteEnemiesLeft;
	Info.MinSpawnTime = 3;
	Info.MaxSpawnTime = 7;
	Info.MaterializePercentage = 25.f;
	AEnemyMaterializerBase* Portal = Cast<AEnemyMaterializerBase>(
		ARoomOverseer::SpawnRoomActor(World, AEnemyMaterializerBase::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Info));
	ASSERT_NE(Portal, nullptr);
	EXPECT_EQ(Portal->MaterializeMethod, EMaterializeTriggerMethod::AbsoluteEnemiesLeft);
	EXPECT_FLOAT_EQ(Portal->MaterializeMinTime, 3.f);
	EXPECT_FLOAT_EQ(Portal->MaterializeMaxTime, 7.f);
	EXPECT_FLOAT_EQ(Portal->MaterializeRoomClearedPercentage, 25.f);

	// The record keeps its numbers and only the flag changes, so the portal must ignore them and
	// keep its class defaults: a timer starting at 15 s.
	Info.bUseMaterializerSpawnInfo = false;
	AEnemyMaterializerBase* Unchanged = Cast<AEnemyMaterializerBase>(
		ARoomOverseer::SpawnRoomActor(World, AEnemyMaterializerBase::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator, Info));
	ASSERT_NE(Unchanged, nullptr);
	EXPECT_EQ(Unchanged->MaterializeMethod, EMaterializeTriggerMethod::Timer);
	EXPECT_FLOAT_EQ(Unchanged->MaterializeMinTime, 15.f);

	// An enemy class passed through the same function gets no lockdown component; in the tests
	// above the enemies had one because they came out of a portal.
	AEnemyBase* Rolled = Cast<AEnemyBase>(
		ARoomOverseer::SpawnRoomActor(World, AEnemyTestEnemy::StaticClass(), FVector(500.f, 0.f, 100.f), FRotator::ZeroRotator, Info));
	ASSERT_NE(Rolled, nullptr);
	EXPECT_FALSE(Rolled->IsElite()) << "the players' elite chance is 0";
	EXPECT_EQ(Rolled->FindComponentByClass<URoomLockdownControlComponent>(), nullptr);
}

TEST_F(FEnemyMaterializerTest, APortalFiresOnTheRoomsShareOfEnemiesRemaining)
{
	// The portal counts in its room and waits there: the room's remaining share is (waiting +
	// counted) over the enemies the room spawned, here (1 + 1) over 2 and then over 4.
	AEnemyMaterializerBase* Portal = SpawnPortal([](AEnemyMaterializerBase* New) { New->bOnlySpawnIfPlayerIsInRoom = false; });
	// Held by reference, so the counts written below change the overseer's own record of room 0.
	FRoomPersistenceData& Record = UMasterOverseer::Get(World)->GetRoomPersistenceData(0);
	Record.RoomSpawns.Add(AEnemyBase::StaticClass(), 2);
	const int32 Before = Recorder()->Actors.Num();
	// Called directly, so neither a broadcast nor the five-second wait is involved. No step is
	// taken either, which keeps the portal's 2 s timer from firing and blurring the count.
	Portal->RoomPercentageMaterialize();
	EXPECT_EQ(Recorder()->Actors.Num(), Before) << "100 % remain: above the portal's 50 %";
	// Adding under an existing key of a TMap replaces the value, so the room now has 4 spawns, not
	// 6, and the share falls to 2 / 4 = 50 %.
	Record.RoomSpawns.Add(AEnemyBase::StaticClass(), 4);
	EXPECT_FLOAT_EQ(AEnemyManager::Get(World)->GetPercentageOfEnemiesRemainingInRoom(0, false), 50.f);
	Portal->RoomPercentageMaterialize();
	EXPECT_EQ(Recorder()->Actors.Num(), Before + 1) << "at most the threshold fires";
}
