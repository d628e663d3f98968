/*
 * Runs AI moves through the controller and path following component, from auto possession to
 * arrival, refusal, abort and chase. Each test spawns a character, asks its controller for a move,
 * advances frames and compares the finishes in Heard with the request's own ID. Some finishes
 * arrive inside the call that causes them, so those tests check Heard without stepping first.
 */
#include "AIMoveTestWorld.h"

#include "AIController.h"
#include "AITypes.h"
#include "CollisionQueryParams.h"
#include "Engine/BlockingVolume.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Navigation/PathFollowingComponent.h"
#include "NavigationSystem.h"

namespace
{
const FVector West(-1000.f, 0.f, 0.f);
const FVector East(1000.f, 0.f, 0.f);

// Matches the block's footprint of 400 by 400 units round the origin. The comparison is strict, so
// a location exactly on a face is not inside.
bool IsInsideBlock(const FVector& Location)
{
	return FMath::Abs(Location.X) < 200.f && FMath::Abs(Location.Y) < 200.f;
}
}

TEST_F(FAIMoveWorldTest, AutoPossessionTakesPlacedAndSpawnedPawnsBeforeTheirBeginPlay)
{
	struct FCase
	{
		EAutoPossessAI Setting;
		bool bPlaced;
		bool bPossessed;
	};
	// Each setting is tried with a placed and a spawned pawn, so PlacedInWorld must refuse the
	// spawned one and Spawned the placed one.
	const FCase Cases[] = {
		{EAutoPossessAI::Disabled, true, false},
		{EAutoPossessAI::Disabled, false, false},
		{EAutoPossessAI::PlacedInWorld, true, true},
		{EAutoPossessAI::PlacedInWorld, false, false},
		{EAutoPossessAI::Spawned, true, false},
		{EAutoPossessAI::Spawned, false, true},
		{EAutoPossessAI::PlacedInWorldOrSpawned, true, true},
		{EAutoPossessAI::PlacedInWorldOrSpawned, false, true},
	};
	for (const FCase& Case : Cases)
	{
		AAITestCharacter* Character = Spawn(West, Case.Setting, Case.bPlaced);
		ASSERT_TRUE(Character->bBegunPlay);
		// The controller noted at BeginPlay shows that possession came first; the next check shows
		// that it still holds, or that none came later.
		EXPECT_EQ(Character->ControllerAtBeginPlay != nullptr, Case.bPossessed) << int(Case.Setting) << " placed " << Case.bPlaced;
		EXPECT_EQ(ControllerOf(Character) != nullptr, Case.bPossessed) << int(Case.Setting) << " placed " << Case.bPlaced;
		// Every case spawns at West, so the pawn is removed before the next one takes its place.
		Character->Destroy();
	}
}

TEST_F(FAIMoveWorldTest, MoveToLocationWalksRoundTheBlockAndFinishesOnce)
{
	AAITestCharacter* Character = Spawn(West);
	AAIController* Controller = ControllerOf(Character);
	ASSERT_NE(Controller, nullptr);
	// The straight line from West to East passes through the block, so success needs a path round
	// it. With stop on overlap off, the 50 units are not widened by the pawn's radius.
	ASSERT_EQ(Controller->MoveToLocation(East, 50.f, false), EPathFollowingRequestResult::RequestSuccessful);
	const FAIRequestID Id = Controller->GetCurrentMoveRequestID();
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);

	bool bEnteredBlock = false;
	ASSERT_TRUE(StepUntil([&] {
		// The flag gathers over all frames, since a single look at the end would miss a pawn that
		// cut through the block and came out again.
		bEnteredBlock |= IsInsideBlock(Character->GetActorLocation());
		return Heard.Num() > 0;
	}));
	// Half a second more gives a repeated finish time to show up before the count is checked.
	Step(30);
	ASSERT_EQ(Heard.Num(), 1);
	EXPECT_EQ(Heard[0].RequestID, Id);
	EXPECT_EQ(Heard[0].Result.Code, EPathFollowingResult::Success);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
	EXPECT_FALSE(bEnteredBlock);
	// Five units of slack on top of the acceptance radius allow for the pawn's last step, so up to
	// 55 passes.
	EXPECT_LE(FVector::Dist2D(Character->GetNavAgentLocation(), East), 50.f + 5.f);
}

TEST_F(FAIMoveWorldTest, AMoveToWhereThePawnStandsFinishesAtOnce)
{
	AAITestCharacter* Character = Spawn(West);
	AAIController* Controller = ControllerOf(Character);
	// The goal is the pawn's own feet, so no path is followed. The finish is already in Heard when
	// the call returns, with no frame in between.
	EXPECT_EQ(Controller->MoveToLocation(Character->GetNavAgentLocation(), 20.f), EPathFollowingRequestResult::AlreadyAtGoal);
	ASSERT_EQ(Heard.Num(), 1);
	EXPECT_EQ(Heard[0].Result.Code, EPathFollowingResult::Success);
	EXPECT_TRUE(Heard[0].Result.HasFlag(FPathFollowingResultFlags::AlreadyAtGoal));
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
}

// The floor ends 2000 units from the centre, so a goal at X = 6000 lies well off the mesh. A
// refused request is reported by its return value alone and must leave Heard empty, even after
// further frames.
TEST_F(FAIMoveWorldTest, UnreachableOrUnprojectableGoalsFailWithoutAFinish)
{
	AAITestCharacter* Character = Spawn(West);
	AAIController* Controller = ControllerOf(Character);
	// Off the floor, with the destination projected: nothing to walk to.
	EXPECT_EQ(Controller->MoveToLocation(FVector(6000.f, 0.f, 0.f), -1.f, true, true, true), EPathFollowingRequestResult::Failed);
	// Without partial paths, a place off the mesh has no path either.
	EXPECT_EQ(Controller->MoveToLocation(FVector(6000.f, 0.f, 0.f), -1.f, true, true, false, true, nullptr, false), EPathFollowingRequestResult::Failed);
	EXPECT_EQ(Controller->MoveToActor(nullptr), EPathFollowingRequestResult::Failed);
	Step(2);
	EXPECT_EQ(Heard.Num(), 0);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
}

TEST_F(FAIMoveWorldTest, ANewRequestAbortsTheRunningOneAndStopMovementEndsIt)
{
	AAITestCharacter* Character = Spawn(West);
	AAIController* Controller = ControllerOf(Character);
	ASSERT_EQ(Controller->MoveToLocation(East), EPathFollowingRequestResult::RequestSuccessful);
	const FAIRequestID First = Controller->GetCurrentMoveRequestID();
	// A few frames let the first move get under way, so the second request interrupts a pawn
	// already walking.
	Step(5);
	ASSERT_EQ(Controller->MoveToLocation(FVector(-1000.f, 1000.f, 0.f)), EPathFollowingRequestResult::RequestSuccessful);
	const FAIRequestID Second = Controller->GetCurrentMoveRequestID();
	EXPECT_NE(First, Second);
	// The first move's abort is delivered during the second request, so it is heard before any
	// further frame and carries the old ID, not the new one.
	ASSERT_EQ(Heard.Num(), 1);
	EXPECT_EQ(Heard[0].RequestID, First);
	EXPECT_EQ(Heard[0].Result.Code, EPathFollowingResult::Aborted);
	EXPECT_EQ(Heard[0].Result.Flags, FPathFollowingResultFlags::NewRequest);

	// An abort naming another request leaves the running one alone.
	Controller->GetPathFollowingComponent()->AbortMove(*Controller, FPathFollowingResultFlags::UserAbort, First);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);

	// Stopping reports the second move at once, under flags that tell a stop apart from
	// replacement by a new request.
	Controller->StopMovement();
	ASSERT_EQ(Heard.Num(), 2);
	EXPECT_EQ(Heard[1].RequestID, Second);
	EXPECT_EQ(Heard[1].Result.Code, EPathFollowingResult::Aborted);
	EXPECT_EQ(Heard[1].Result.Flags, FPathFollowingResultFlags::MovementStop | FPathFollowingResultFlags::ForcedScript);
	// With no move left to end, a second stop must not add another finish.
	Controller->StopMovement();
	EXPECT_EQ(Heard.Num(), 2);
}

TEST_F(FAIMoveWorldTest, AMoveAskedFromTheFinishHandlerRuns)
{
	AAITestCharacter* Character = Spawn(West);
	AAIController* Controller = ControllerOf(Character);
	FAIRequestID FromHandler;
	// This handler is added after the fixture's own, and both are called. It asks for a move only
	// on MovementStop; otherwise the new move's own success would start yet another one.
	Controller->GetPathFollowingComponent()->OnRequestFinished.AddLambda([&](FAIRequestID, const FPathFollowingResult& Result) {
		if (Result.HasFlag(FPathFollowingResultFlags::MovementStop))
		{
			Controller->MoveToLocation(FVector(-1000.f, 1000.f, 0.f));
			FromHandler = Controller->GetCurrentMoveRequestID();
		}
	});
	ASSERT_EQ(Controller->MoveToLocation(East), EPathFollowingRequestResult::RequestSuccessful);
	Controller->StopMovement();
	// The handler ran inside StopMovement. The move it asked for has to survive the rest of that
	// call, so the current ID and status must be the new move's, not those of a stopped component.
	ASSERT_TRUE(FromHandler.IsValid());
	EXPECT_EQ(Controller->GetCurrentMoveRequestID(), FromHandler);
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Moving);
	// The first entry is the stopped move, so the second is the end of the one asked from the
	// handler.
	ASSERT_TRUE(StepUntil([&] { return Heard.Num() == 2; }));
	EXPECT_EQ(Heard[1].RequestID, FromHandler);
	EXPECT_EQ(Heard[1].Result.Code, EPathFollowingResult::Success);
}

TEST_F(FAIMoveWorldTest, MoveToActorFollowsAMovingGoalUnderOneRequest)
{
	AAITestCharacter* Character = Spawn(West);
	AAIController* Controller = ControllerOf(Character);
	AAITestGoal* Goal = World->SpawnActor<AAITestGoal>(FVector(1000.f, -1000.f, 90.f), FRotator::ZeroRotator);
	ASSERT_EQ(Controller->MoveToActor(Goal, 50.f), EPathFollowingRequestResult::RequestSuccessful);
	const FAIRequestID Id = Controller->GetCurrentMoveRequestID();
	// Holding the first path lets the test tell later that the path was replaced while the request
	// stayed the same.
	const FNavPathSharedPtr FirstPath = Controller->GetPathFollowingComponent()->GetPath();

	// The goal walks north while the pawn chases it, then stops.
	for (int32 Frame = 0; Frame < 120; ++Frame)
	{
		// 120 frames of 15 units carry the goal 1800 units, from Y = -1000 to Y = 800, far enough
		// that the first path no longer leads to it.
		Goal->SetActorLocation(Goal->GetActorLocation() + FVector(0.f, 15.f, 0.f));
		Step();
	}
	EXPECT_EQ(Heard.Num(), 0);
	EXPECT_EQ(Controller->GetCurrentMoveRequestID(), Id);
	EXPECT_NE(Controller->GetPathFollowingComponent()->GetPath(), FirstPath);
	ASSERT_TRUE(StepUntil([&] { return Heard.Num() > 0; }));
	EXPECT_EQ(Heard[0].RequestID, Id);
	EXPECT_EQ(Heard[0].Result.Code, EPathFollowingResult::Success);
	// Stop on overlap is left at its default here, so the pawn's radius of 34 adds to the 50
	// accepted; with 5 of slack the limit is 89.
	EXPECT_LE(FVector::Dist2D(Character->GetActorLocation(), Goal->GetActorLocation()), 50.f + 34.f + 5.f);
}

TEST_F(FAIMoveWorldTest, AGoalDestroyedMidwayEndsTheMoveOnce)
{
	AAITestCharacter* Character = Spawn(West);
	AAIController* Controller = ControllerOf(Character);
	AAITestGoal* Goal = World->SpawnActor<AAITestGoal>(FVector(1000.f, 0.f, 90.f), FRotator::ZeroRotator);
	ASSERT_EQ(Controller->MoveToActor(Goal), EPathFollowingRequestResult::RequestSuccessful);
	Step(10);
	// The goal goes while the pawn is still on its way. The frames that follow give path following
	// time to notice and would also expose a second finish.
	Goal->Destroy();
	Step(10);
	ASSERT_EQ(Heard.Num(), 1);
	EXPECT_EQ(Heard[0].Result.Code, EPathFollowingResult::Aborted);
	EXPECT_TRUE(Heard[0].Result.HasFlag(FPathFollowingResultFlags::InvalidPath));
	EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
}

TEST_F(FAIMoveWorldTest, ANavWalkingPawnKeepsToTheMeshHeightUpARamp)
{
	// A 8 m ramp rising 12 degrees eastwards from the floor north of the block.
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator(12.f, 0.f, 0.f), FVector(0.f, 1200.f, 63.6f), FVector(4.f, 1.5f, 0.2f)));
	// The mesh from SetUp knows nothing of the ramp, so it is built again before a path over it is
	// asked for.
	UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
	AAITestCharacter* Character = Spawn(FVector(-900.f, 1200.f, 0.f));
	UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
	// The default decides the mode taken on landing, while the call below switches the current
	// one; setting both keeps the pawn in nav walking from the start.
	Movement->DefaultLandMovementMode = MOVE_NavWalking;
	Movement->SetMovementMode(MOVE_NavWalking);
	AAIController* Controller = ControllerOf(Character);
	// The goal is given at Z = 300, above the ramp, and projected down to the mesh. The ramp's top
	// is about 137 units high at X = 250, which is why the feet must pass 100.
	ASSERT_EQ(Controller->MoveToLocation(FVector(250.f, 1200.f, 300.f), 30.f, false, true, true), EPathFollowingRequestResult::RequestSuccessful);

	float HighestFeet = 0.f;
	int32 Checked = 0;
	ASSERT_TRUE(StepUntil([&] {
		const FVector Feet = Character->GetNavAgentLocation();
		FHitResult Ground;
		FCollisionQueryParams Params;
		// Without this the trace could hit the pawn's own capsule instead of the ground below it.
		Params.AddIgnoredActor(Character);
		if (World->LineTraceSingleByChannel(Ground, Feet + FVector(0.f, 0.f, 300.f), Feet - FVector(0.f, 0.f, 300.f), ECC_WorldStatic, Params))
		{
			EXPECT_NEAR(Feet.Z, Ground.ImpactPoint.Z, 20.f) << *Feet.ToString();
			// Heights are compared only where the trace hits. The count, required to pass 30,
			// keeps the test from succeeding with hardly any comparison made.
			++Checked;
		}
		HighestFeet = FMath::Max(HighestFeet, Feet.Z);
		EXPECT_EQ(Movement->MovementMode, MOVE_NavWalking);
		return Heard.Num() > 0;
	}));
	EXPECT_EQ(Heard[0].Result.Code, EPathFollowingResult::Success);
	EXPECT_GT(HighestFeet, 100.f);
	EXPECT_GT(Checked, 30);

	// Without navigation data the pawn walks on its collision floor again.
	UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World);
	// The loop walks a copy, because removing bounds changes the navigation system's own list.
	for (const FNavigationBounds& Each : TArray<FNavigationBounds>(NavSys->GetNavigationBounds()))
	{
		NavSys->OnNavigationBoundsRemoved(Each.Volume.Get());
	}
	// The tiles go when their rebuild is handed over.
	do
	{
		Step();
	} while (NavSys->IsNavigationBuildInProgress());
	// Pathfinding is off, since no mesh remains to find a path on; the pawn heads straight for the
	// goal.
	Controller->MoveToLocation(FVector(-900.f, 1200.f, 0.f), -1.f, false, false);
	Step(5);
	EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
}

// The owner may reshape each move before it reaches the movement (here: no move at all), and
// running into the goal actor of a move to it reaches it; bumping anything else does not.
TEST_F(FAIMoveWorldTest, PostProcessMoveReshapesTheMoveAndABumpIntoTheGoalReachesIt)
{
	AAITestCharacter* Character = Spawn(West);
	AAIController* Controller = ControllerOf(Character);
	UPathFollowingComponent* PathFollowing = Controller->GetPathFollowingComponent();
	int32 Calls = 0;
	// Zeroing the velocity holds the pawn in place, so its standing still proves that the changed
	// value is the one used. The counter shows one call per frame, 30 for 30 frames.
	PathFollowing->PostProcessMove.BindLambda([&Calls](UPathFollowingComponent*, FVector& Velocity) {
		++Calls;
		Velocity = FVector::ZeroVector;
	});
	AAITestGoal* Goal = World->SpawnActor<AAITestGoal>(East + FVector(0.f, 0.f, 90.f), FRotator::ZeroRotator);
	AAITestGoal* Other = World->SpawnActor<AAITestGoal>(FVector(0.f, 1000.f, 90.f), FRotator::ZeroRotator);
	ASSERT_EQ(Controller->MoveToActor(Goal, 50.f), EPathFollowingRequestResult::RequestSuccessful);
	const FVector Start = Character->GetActorLocation();
	Step(30);
	EXPECT_EQ(Calls, 30);
	EXPECT_LT(FVector::Dist2D(Character->GetActorLocation(), Start), 1.f);

	// The pawn never gets near either actor, so the bumps are handed to the component directly.
	PathFollowing->OnActorBump(Character, Other, FVector::ZeroVector, FHitResult());
	EXPECT_EQ(Heard.Num(), 0) << "not the goal";
	PathFollowing->OnActorBump(Character, Goal, FVector::ZeroVector, FHitResult());
	ASSERT_EQ(Heard.Num(), 1);
	EXPECT_EQ(Heard[0].Result.Code, EPathFollowingResult::Success);
	PathFollowing->OnActorBump(Character, Goal, FVector::ZeroVector, FHitResult());
	EXPECT_EQ(Heard.Num(), 1) << "a bump after the end changes nothing";
}

TEST_F(FAIMoveWorldTest, AControllersAgentIsItsPawnsAndAnyAgentWithoutOne)
{
	AAITestCharacter* Character = Spawn(West);
	// An unusual radius makes it clear that the value read back comes from this pawn and not from
	// a default.
	Character->GetCharacterMovement()->NavAgentProps.AgentRadius = 77.f;
	AAIController* Controller = ControllerOf(Character);
	EXPECT_EQ(Controller->GetNavAgentPropertiesRef().AgentRadius, 77.f);
	EXPECT_EQ(Controller->GetNavAgentLocation(), Character->GetNavAgentLocation());
	Controller->UnPossess();
	// Addresses are compared, not values: without a pawn the controller must return the shared
	// default object itself.
	EXPECT_EQ(&Controller->GetNavAgentPropertiesRef(), &FNavAgentProperties::DefaultProperties);
	EXPECT_FALSE(FAISystem::IsValidLocation(Controller->GetNavAgentLocation()));
}
