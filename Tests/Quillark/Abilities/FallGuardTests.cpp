/*
 * Checks how the fall guard places props after a spawn: by a physics drop, by a line trace, or not
 * at all. Each test gets its own small world, optionally with a floor, and spawns props whose
 * guard options are set before play begins. The spawn call on the guard then starts the
 * adjustment, and Seconds advances the world where the outcome needs time. Line trace and runtime
 * snaps are checked without a tick, since they must take effect within the call.
 */
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "FallGuardTestTypes.h"
#include "Game/Components/PreventFallingOffWorld.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	class FFallGuardTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FallGuardTestMap"));
			World->InitializeActorsForPlay(FURL());
			// Play has to begin before props are spawned, so that finishing a spawn also begins
			// play for the prop.
			World->BeginPlay();
		}

		void TearDown() override
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// The slab is 20 cm thick and centred on its actor, so a top at 0 needs the centre at -10.
		void AddFloor(float TopZ) { World->SpawnActor<AFallGuardTestFloor>(FVector(0.f, 0.f, TopZ - 10.f), FRotator::ZeroRotator); }

		// A prop whose guard takes the options before it begins play.
		AFallGuardTestProp* SpawnProp(const FVector& Location, TFunction<void(UPreventFallingOffWorld&)> Options)
		{
			// Deferred spawning holds back BeginPlay until FinishSpawning; an ordinary spawn would
			// begin play with the guard's default options.
			AFallGuardTestProp* Prop = World->SpawnActorDeferred<AFallGuardTestProp>(AFallGuardTestProp::StaticClass(), FTransform(Location));
			Options(*Prop->Guard);
			Prop->FinishSpawning(FTransform(Location));
			return Prop;
		}

		// A prop the level generator spawned, set to drop with physics until it touches something.
		AFallGuardTestProp* SpawnDroppedByGenerator(const FVector& Location, EOnActorHit HitOption)
		{
			AFallGuardTestProp* Prop = SpawnProp(Location, [HitOption](UPreventFallingOffWorld& Guard)
			{
				Guard.bDisableSimulatePhysicsOnRadudSpawns = true;
				Guard.bAdjustLocationToGround = true;
				Guard.LocationAdjustmentMethod = ELocationAdjustementMethod::Physics;
				Guard.ActorHitOption = HitOption;
			});
			Prop->Guard->SetRadudSpawnInfo(3, 0, nullptr);
			return Prop;
		}

		void Seconds(float Time)
		{
			// Fixed steps of 1/60 second keep runs repeatable: 2 seconds are 120 ticks.
			for (int32 Frame = 0; Frame < int32(Time * 60.f); ++Frame)
			{
				World->Tick(LEVELTICK_All, 1.f / 60.f);
			}
		}

		UWorld* World = nullptr;
	};
}

TEST_F(FFallGuardTest, APhysicsDropThatTouchesTheFloorStopsThereOrKeepsSimulating)
{
	AddFloor(0.f);
	AFallGuardTestProp* Stopped = SpawnDroppedByGenerator(FVector(0.f, 0.f, 100.f), EOnActorHit::DisablePhysics);
	// Placed 300 cm aside so that the two spheres cannot touch each other.
	AFallGuardTestProp* Simulating = SpawnDroppedByGenerator(FVector(300.f, 0.f, 100.f), EOnActorHit::None);
	EXPECT_TRUE(Stopped->Guard->IsPhysicsAdjustmentActive());
	EXPECT_NEAR(Stopped->GetActorLocation().Z, 120.f, 0.1f) << "dropped from just above its spawn point";
	Seconds(2.f);
	EXPECT_FALSE(Stopped->Guard->IsPhysicsAdjustmentActive());
	EXPECT_FALSE(Stopped->Sphere->IsSimulatingPhysics());
	// A resting sphere of radius 10 has its centre near 10; the limit of 15 leaves some play.
	EXPECT_LT(Stopped->GetActorLocation().Z, 15.f);
	EXPECT_EQ(Stopped->Guard->GetPhysicsAdjustmentAttempts(), 0);
	EXPECT_TRUE(Simulating->Sphere->IsSimulatingPhysics());
	EXPECT_FALSE(Simulating->Guard->IsPhysicsAdjustmentActive());
}

TEST_F(FFallGuardTest, ADropThatNeverLandsIsRetriedTenTimesThenTracedAndLeftAboveItsSpawnPoint)
{
	AFallGuardTestProp* Prop = SpawnDroppedByGenerator(FVector(0.f, 0.f, 100.f), EOnActorHit::DisablePhysics);
	Seconds(10.f);
	EXPECT_GT(Prop->Guard->GetPhysicsAdjustmentAttempts(), 3);
	// There is no floor, so every drop times out. After 22 seconds in all, the attempts must have
	// stopped at 10.
	Seconds(12.f);
	EXPECT_EQ(Prop->Guard->GetPhysicsAdjustmentAttempts(), 10);
	EXPECT_FALSE(Prop->Guard->IsPhysicsAdjustmentActive());
	EXPECT_FALSE(Prop->Sphere->IsSimulatingPhysics());
	EXPECT_NEAR(Prop->GetActorLocation().Z, 350.f, 0.1f);
}

TEST_F(FFallGuardTest, ALineTraceAdjustmentPutsTheActorOnTheGround)
{
	AddFloor(0.f);
	AFallGuardTestProp* Prop = SpawnProp(FVector(0.f, 0.f, 120.f), [](UPreventFallingOffWorld& Guard)
	{
		Guard.bDisableSimulatePhysicsOnRadudSpawns = true;
		Guard.bAdjustLocationToGround = true;
		Guard.LocationAdjustmentMethod = ELocationAdjustementMethod::LineTrace;
	});
	Prop->Guard->SetRadudSpawnInfo(1, 0, nullptr);
	EXPECT_FALSE(Prop->Sphere->IsSimulatingPhysics());
	EXPECT_NEAR(Prop->GetActorLocation().Z, 0.f, 0.1f);
}

TEST_F(FFallGuardTest, ARuntimeSpawnIsSnappedOnlyWhenTheGroundIsWithinThirtyCentimetres)
{
	AddFloor(0.f);
	struct FRow
	{
		float SpawnZ;
		float ExpectedZ;
	};
	// The heights lie on either side of the thirty centimetres; from 50 the prop has to stay where
	// it is.
	for (const FRow& Row : {FRow{20.f, 100.f}, FRow{50.f, 50.f}})
	{
		AFallGuardTestProp* Prop = SpawnProp(FVector(0.f, 0.f, Row.SpawnZ), [](UPreventFallingOffWorld& Guard) { Guard.bAdjustRuntimeSpawnedActorLocationToGround = true; });
		Prop->Guard->HandleRuntimeActorSpawn();
		EXPECT_NEAR(Prop->GetActorLocation().Z, Row.ExpectedZ, 0.1f) << Row.SpawnZ;
		// Both rows use the same X and Y, so a prop left behind could be in the way of the next
		// one.
		Prop->Destroy();
	}
}

TEST_F(FFallGuardTest, ADisabledGuardMovesNothingAndStopsTicking)
{
	AFallGuardTestProp* Prop = SpawnProp(FVector(0.f, 0.f, 100.f), [](UPreventFallingOffWorld& Guard)
	{
		Guard.bDisableComponent = true;
		Guard.bDisableSimulatePhysicsOnRadudSpawns = true;
		Guard.bAdjustLocationToGround = true;
		Guard.LocationAdjustmentMethod = ELocationAdjustementMethod::LineTrace;
	});
	// The disabled guard leaves physics alone, so gravity would otherwise move the prop and hide
	// whether the guard did.
	Prop->Sphere->SetSimulatePhysics(false);
	Prop->Guard->SetRadudSpawnInfo(1, 0, nullptr);
	Seconds(0.5f);
	EXPECT_NEAR(Prop->GetActorLocation().Z, 100.f, 0.1f);
	EXPECT_FALSE(Prop->Guard->IsComponentTickEnabled());
}
