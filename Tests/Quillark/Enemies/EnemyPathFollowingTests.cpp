// The enemy path following: segments walked by the controller's movement behaviours, the speed
// state machine and its modifiers, navigation-link crossings that ordinary aborts cannot cut
// short, and the path and ground queries; on a 4,000-unit floor with its navigation mesh.
#include "EnemyPathFollowingTestTypes.h"
#include "EnemyWorldTest.h"

#include "Components/CapsuleComponent.h"
#include "Engine/BlockingVolume.h"
#include "Game/Enemies/EnemyPathFollowingComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationPath.h"
#include "NavigationSystem.h"

#include <gtest/gtest.h>

namespace
{
// Puts one enemy on a freshly built navigation mesh, at (1000, 1000), and keeps borrowed pointers
// to it, its controller and its path following. Tests either ask the controller for a move, which
// searches for a path, or hand a path made by hand straight to the path following.
class FEnemyPathFollowingTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		// The floor spans -2000..2000 on both axes, its top at z 0.
		World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
		// At scale 20 the floor is 4000 wide, so scale 21 carries the bounds 100 units past each
		// of its edges.
		World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(21.f, 21.f, 5.f)));
		// Floor and bounds have to exist before the build, as the mesh is made from the geometry
		// inside the bounds.
		UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
		Enemy = SpawnEnemy(FVector(1000.f, 1000.f, 0.f), [](AEnemyTestEnemy* New) { New->AIControllerClass = AEnemyTestPathController::StaticClass(); });
		// An actor's location is the centre of its capsule, so it is raised by the half height to
		// put the feet at z 0.
		Enemy->SetActorLocation(FVector(1000.f, 1000.f, Enemy->GetCapsuleComponent()->GetScaledCapsuleHalfHeight()));
		Controller = Cast<AEnemyTestPathController>(Enemy->GetEnemyController());
		ASSERT_NE(Controller, nullptr);
		PathFollowing = Controller->GetEnemyPathFollowingComponent();
		ASSERT_NE(PathFollowing, nullptr);
	}

	// A path from the enemy's feet through Points, its first point flagged with StartFlags.
	FNavPathSharedPtr MakePath(const TArray<FVector>& Points, uint32 StartFlags = 0, uint32 StartLinkId = 0) const
	{
		// The feet come first, so a path through N points has N + 1 nodes and its first segment
		// starts under the enemy.
		TArray<FVector> All{Enemy->GetNavAgentLocation()};
		All.Append(Points);
		FNavPathSharedPtr Path = MakeShared<FNavigationPath, ESPMode::ThreadSafe>(All);
		Path->GetPathPoints()[0].Flags = StartFlags;
		Path->GetPathPoints()[0].CustomLinkId = StartLinkId;
		Path->MarkReady();
		return Path;
	}

	FAIRequestID Follow(const FNavPathSharedPtr& Path) const
	{
		// Bypasses the controller and its path search. The id returned is invalid when the move
		// was not taken up, which is what callers check.
		return PathFollowing->RequestMove(FAIMoveRequest(Path->GetEndLocation()), Path);
	}

	// Full updates until the move ends (at most Frames).
	void StepUntilIdle(int32 Frames)
	{
		// Running out of frames is not reported here: the status is then still not Idle, and the
		// caller has to check it.
		for (int32 Frame = 0; Frame < Frames && PathFollowing->GetStatus() != EPathFollowingStatus::Idle; ++Frame)
		{
			Step();
		}
	}

	AEnemyTestEnemy* Enemy = nullptr;
	AEnemyTestPathController* Controller = nullptr;
	UEnemyPathFollowingComponent* PathFollowing = nullptr;
};
}

TEST_F(FEnemyPathFollowingTest, EachSegmentIsWalkedByTheChosenBehaviourAndTheMoveSlowsToAStopAtItsEnd)
{
	UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
	Movement->MaxWalkSpeed = 600.f;
	const FVector Goal(1000.f, -1000.f, 0.f);
	ASSERT_EQ(Controller->MoveToLocation(Goal, 50.f, false), EPathFollowingRequestResult::RequestSuccessful);
	// These checks come before any step: the request itself picks the behaviour, enters it and
	// starts the acceleration.
	EXPECT_EQ(PathFollowing->GetMovementState(), EEnemyMovementState::Accelerating) << "a new path starts the speed up";
	EXPECT_EQ(PathFollowing->GetUsedMovementBehaviour(), Controller->Walk);
	EXPECT_TRUE(Controller->Walk->IsRunning());
	EXPECT_TRUE(PathFollowing->IsFollowingPath());
	EXPECT_TRUE(Controller->IsMoving());

	StepUntilIdle(600);
	ASSERT_EQ(PathFollowing->GetStatus(), EPathFollowingStatus::Idle) << "the enemy never got there";
	// The move accepts arrival within 50 units; 10 more are allowed on top.
	EXPECT_LT(FVector::Dist2D(Enemy->GetActorLocation(), Goal), 60.f);
	EXPECT_GE(Controller->Walk->Enters, 1);
	// How many segments the search returns is not fixed, so the test compares the two counts
	// rather than expecting a number.
	EXPECT_EQ(Controller->Walk->Exits, Controller->Walk->Enters) << "every segment's behaviour left";
	EXPECT_NEAR(Controller->Walk->EnteredSegmentEnds.Last().Location.Y, Goal.Y, 60.f) << "the last segment ends at the goal";
	EXPECT_GT(Controller->Walk->TopSpeed, 0.f);
	EXPECT_LE(Controller->Walk->TopSpeed, 600.f);
	EXPECT_EQ(Enemy->GetLocomotionData().TargetLocomotionInfo.Velocity, FVector::ZeroVector);
	EXPECT_EQ(PathFollowing->GetUsedMovementBehaviour(), nullptr);
	EXPECT_NE(PathFollowing->GetMovementState(), EEnemyMovementState::Accelerating);
	EXPECT_EQ(PathFollowing->GetDestinationLocation(), Enemy->GetActorLocation()) << "no path: where the enemy stands";

	// Without a behaviour for its segments nothing walks them.
	Controller->bNoBehaviour = true;
	// The enemy gets 60 steps to come to rest, so that Before holds no leftover motion and the 1
	// unit limit below is meaningful.
	Step(60);
	const FVector Before = Enemy->GetActorLocation();
	ASSERT_EQ(Controller->MoveToLocation(FVector(1000.f, 1000.f, 0.f), 50.f, false), EPathFollowingRequestResult::RequestSuccessful);
	Step(30);
	// The move is accepted and stays under way, but with no behaviour there is no direction, so
	// the enemy does not move.
	EXPECT_EQ(PathFollowing->GetStatus(), EPathFollowingStatus::Moving);
	EXPECT_LT(FVector::Dist2D(Enemy->GetActorLocation(), Before), 1.f);
	EXPECT_EQ(PathFollowing->GetDesiredMoveDirection(), FVector::ZeroVector);
}

// The value goes from 1 to the multiplier over the entry time, stays there for the duration, and
// goes back to 1 over the exit time. With 1 second for each, time 0.5 gives 1 + 0.5 * (0.5 - 1) =
// 0.75, and so does 2.5. The end of the hold at 2 still counts, the end of the ramp out at 3 no
// longer does.
TEST(EnemySpeedModifierTest, TheEnvelopeRampsInHoldsAndRampsOutThenRunsOut)
{
	struct FCase
	{
		const TCHAR* Name;
		float EntryTime;
		float Duration;
		float ExitTime;
		float Time;
		bool bKept;
		float Value;
	};
	// Multiplier 0.5 throughout.
	const FCase Cases[] = {
		{TEXT("no entry time: full at once"), 0.f, 1.f, 1.f, 0.f, true, 0.5f},
		{TEXT("ramp in starts at 1"), 1.f, 1.f, 1.f, 0.f, true, 1.f},
		{TEXT("half way in"), 1.f, 1.f, 1.f, 0.5f, true, 0.75f},
		{TEXT("end of the ramp in"), 1.f, 1.f, 1.f, 1.f, true, 0.5f},
		{TEXT("end of the hold"), 1.f, 1.f, 1.f, 2.f, true, 0.5f},
		{TEXT("half way out"), 1.f, 1.f, 1.f, 2.5f, true, 0.75f},
		{TEXT("out ramp over"), 1.f, 1.f, 1.f, 3.f, false, 0.f},
		{TEXT("no exit time: gone right after the hold"), 0.f, 1.f, 0.f, 1.01f, false, 0.f},
		{TEXT("a negative time"), 0.f, 1.f, 1.f, -0.1f, false, 0.f},
		{TEXT("a time that is no number"), 0.f, 1.f, 1.f, NAN, false, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		FMovementParameterModifierInstance Instance;
		// The order is multiplier, entry time, duration, exit time.
		Instance.Modifier = {0.5f, Case.EntryTime, Case.Duration, Case.ExitTime};
		Instance.Time = Case.Time;
		float Value = 0.f;
		EXPECT_EQ(Instance.Evaluate(Value), Case.bKept) << Case.Name;
		// Value is compared only while the modifier is kept; for one that has run out, the return
		// value alone matters.
		if (Case.bKept)
		{
			EXPECT_NEAR(Value, Case.Value, 1e-5f) << Case.Name;
		}
	}
}

TEST_F(FEnemyPathFollowingTest, ModifiersMultiplyWithinTheirBoundsAndExpiredOnesAreDropped)
{
	Enemy->GetCharacterMovement()->MaxWalkSpeed = 100.f;
	// A long way at a slow pace, so the move never ends meanwhile.
	ASSERT_EQ(Follow(MakePath({FVector(-1500.f, 1000.f, 0.f)})).IsValid(), true);
	struct FCase
	{
		const TCHAR* Name;
		TArray<float> Multipliers;
		float Speed;
	};
	// The product is bounded, not each multiplier: 1.5 * 2 = 3 is cut to 2 and gives 200, 0.25 *
	// 0.4 = 0.1 is raised to 0.5 and gives 50, and 1.2 passes unchanged as 120.
	const FCase Cases[] = {
		{TEXT("3.0 is held to the upper bound 2.0"), {1.5f, 2.f}, 200.f},
		{TEXT("0.1 is held to the lower bound 0.5"), {0.25f, 0.4f}, 50.f},
		{TEXT("within the bounds"), {1.2f}, 120.f},
	};
	for (const FCase& Case : Cases)
	{
		PathFollowing->ClearSpeedModifiers();
		for (float Multiplier : Case.Multipliers)
		{
			// No entry time and a hold of 100 seconds: each modifier has its full effect at once
			// and keeps it for the whole case.
			PathFollowing->AddSpeedModifier({Multiplier, 0.f, 100.f, 0.f});
		}
		// The speed gets 120 steps to settle, since a case may start from a much higher one, such
		// as 200 before 50.
		Step(120);
		EXPECT_NEAR(Controller->Walk->LastSpeed, Case.Speed, 0.01f) << Case.Name;
	}

	// A modifier without exit time is dropped once its hold ends, and the speed returns to the maximum.
	PathFollowing->ClearSpeedModifiers();
	PathFollowing->AddSpeedModifier({2.f, 0.f, 0.5f, 0.f});
	PathFollowing->AddSpeedModifier({1.5f, 0.f, 100.f, 0.f});
	// While both hold, 2 * 1.5 = 3 is capped at 2. Once the first has been dropped, the second
	// alone leaves 100 * 1.5 = 150.
	Step(60);
	EXPECT_EQ(PathFollowing->GetSpeedModifiers().Num(), 1);
	EXPECT_NEAR(Controller->Walk->LastSpeed, 150.f, 0.01f);

	// Locked movement takes speed and direction away.
	Controller->SetControlFlags(static_cast<uint8>(ECharacterControlFlags::DisableMovement));
	EXPECT_FALSE(PathFollowing->IsMovementAllowed());
	// The flag already forbids movement before this step; speed and direction are cleared by the
	// update.
	Step();
	EXPECT_EQ(PathFollowing->GetMovementSpeed(), 0.f);
	EXPECT_EQ(PathFollowing->GetDesiredMoveDirection(), FVector::ZeroVector);
}

TEST_F(FEnemyPathFollowingTest, TheMovementStateSetterKeepsAStoppedEnemyStoppedAndStoppingZeroesTheSpeed)
{
	struct FCase
	{
		const TCHAR* Name;
		EEnemyMovementState From;
		EEnemyMovementState To;
		EEnemyMovementState Expected;
		float Speed;
	};
	const FCase Cases[] = {
		{TEXT("decelerating while stopped is ignored"), EEnemyMovementState::Stopped, EEnemyMovementState::Decelerating, EEnemyMovementState::Stopped, 300.f},
		{TEXT("stopping zeroes the speed"), EEnemyMovementState::Accelerating, EEnemyMovementState::Stopped, EEnemyMovementState::Stopped, 0.f},
		{TEXT("accelerating to decelerating"), EEnemyMovementState::Accelerating, EEnemyMovementState::Decelerating, EEnemyMovementState::Decelerating, 300.f},
		{TEXT("the same state changes nothing"), EEnemyMovementState::Stopped, EEnemyMovementState::Stopped, EEnemyMovementState::Stopped, 300.f},
	};
	for (const FCase& Case : Cases)
	{
		// Each case starts from Accelerating, because the one before may have left the state at
		// Stopped, from which some changes are ignored.
		PathFollowing->SetMovementState(EEnemyMovementState::Accelerating);
		PathFollowing->SetMovementState(Case.From);
		// The speed is written after From is set, since entering Stopped would zero it. A
		// remaining 300 therefore shows that the last call left the speed alone.
		PathFollowing->SetMovementSpeed(300.f);
		PathFollowing->SetMovementState(Case.To);
		EXPECT_EQ(PathFollowing->GetMovementState(), Case.Expected) << Case.Name;
		EXPECT_EQ(PathFollowing->GetMovementSpeed(), Case.Speed) << Case.Name;
	}
}

TEST_F(FEnemyPathFollowingTest, ANavLinkCrossingIgnoresOrdinaryAbortsAndNewMovesButNotAStop)
{
	struct FCase
	{
		const TCHAR* Name;
		FPathFollowingResultFlags::Type Flags;
		bool bHonoured;
	};
	const FCase Cases[] = {
		{TEXT("a user abort"), FPathFollowingResultFlags::UserAbort, false},
		{TEXT("a new request"), FPathFollowingResultFlags::NewRequest, false},
		{TEXT("a movement stop"), FPathFollowingResultFlags::MovementStop, true},
		{TEXT("a forced script"), FPathFollowingResultFlags::ForcedScript, true},
	};
	for (const FCase& Case : Cases)
	{
		// The flag sits on the path's first node, so the crossing is under way as soon as the path
		// is accepted, without a step.
		const FNavPathSharedPtr Path = MakePath({FVector(1000.f, 500.f, 0.f), FVector(1000.f, 0.f, 0.f)}, FCorvainPathNode::NavLinkFlag);
		ASSERT_TRUE(Follow(Path).IsValid()) << Case.Name;
		ASSERT_TRUE(PathFollowing->IsTraversingNavLink()) << Case.Name;
		ASSERT_TRUE(Controller->IsTraversingNavLink()) << Case.Name;
		EXPECT_TRUE(PathFollowing->GetCurrentNodeData().bIsNavLink) << Case.Name;

		const FPathFollowingRequestResult Move = Controller->MoveTo(FAIMoveRequest(FVector(-1000.f, 0.f, 0.f)));
		EXPECT_EQ(Move.Code, EPathFollowingRequestResult::RequestSuccessful) << Case.Name << ": the crossing counts as under way";
		// Success without a valid id means that no move of its own was created, so a caller has no
		// id to wait for.
		EXPECT_FALSE(Move.MoveId.IsValid()) << Case.Name;
		EXPECT_EQ(PathFollowing->GetPath(), Path) << Case.Name << ": no new move started";

		PathFollowing->AbortMove(*Controller, Case.Flags);
		EXPECT_EQ(PathFollowing->GetStatus() == EPathFollowingStatus::Idle, Case.bHonoured) << Case.Name;
		EXPECT_EQ(PathFollowing->IsTraversingNavLink(), !Case.bHonoured) << Case.Name;
		// Ends the crossing in the cases where the abort was ignored, so that the next case can
		// start its own path.
		Controller->StopMovement();
		ASSERT_EQ(PathFollowing->GetStatus(), EPathFollowingStatus::Idle);
	}

	// A link gone since the path was found cannot be crossed: the move stops at once.
	Follow(MakePath({FVector(1000.f, 0.f, 0.f)}, FCorvainPathNode::NavLinkFlag, 987654));
	// The start node carries a link id here, where the cases above passed 0. The request finds no
	// such link and ends the move before any step.
	EXPECT_EQ(PathFollowing->GetStatus(), EPathFollowingStatus::Idle);
	EXPECT_FALSE(PathFollowing->IsTraversingNavLink());
}

TEST_F(FEnemyPathFollowingTest, FutureNodesAndTheRemainingCostFollowThePath)
{
	EXPECT_FALSE(PathFollowing->GetFutureNodeData(0).bIsValid) << "no path";
	EXPECT_EQ(Controller->GetRemainingPathCost(), 0.f) << "not moving";

	// Area flags share the node's flag word with the link flag but sit in higher bits, so this
	// node requires a jump without being a link.
	const uint32 JumpArea = static_cast<uint32>(ECorvainNavAreaFlags::RequireJump) << FCorvainPathNode::AreaFlagsShift;
	const FNavPathSharedPtr Path = MakePath({FVector(1000.f, 600.f, 0.f), FVector(400.f, 600.f, 0.f)}, JumpArea);
	ASSERT_TRUE(Follow(Path).IsValid());
	struct FCase
	{
		int32 Offset;
		bool bValid;
	};
	// The path has three nodes: the enemy's feet and the two points given. Offsets 0 to 2 are
	// valid, and the ones on either side, -1 and 3, must give an invalid node instead of reading
	// past the array.
	for (const FCase& Case : {FCase{-1, false}, FCase{0, true}, FCase{1, true}, FCase{2, true}, FCase{3, false}})
	{
		const FCorvainPathNode Node = PathFollowing->GetFutureNodeData(Case.Offset);
		ASSERT_EQ(Node.bIsValid, Case.bValid) << Case.Offset;
		if (Case.bValid)
		{
			EXPECT_EQ(Node.Location, Path->GetPathPoints()[Case.Offset].Location) << Case.Offset;
		}
	}
	EXPECT_TRUE(PathFollowing->GetCurrentNodeData().HasAreaFlag(ECorvainNavAreaFlags::RequireJump)) << "the area flags of the upper 16 bits";
	EXPECT_FALSE(PathFollowing->GetCurrentNodeData().bIsNavLink);
	EXPECT_EQ(PathFollowing->GetDestinationLocation(), Path->GetEndLocation());

	// A path found without a search costs its length; a weighed one its share of the weight.
	const float Length = Path->GetLength();
	// The legs are 400 and 600 long, so the cost starts near 1000, and near 2000 once the path's
	// cost is set to twice its length.
	EXPECT_NEAR(Controller->GetRemainingPathCost(), Length, 1.f);
	Path->SetCost(2.f * Length);
	EXPECT_NEAR(Controller->GetRemainingPathCost(), 2.f * Length, 2.f);
	Step(30);
	// At 2 per unit of length, a drop of more than 100 means that over 50 units have been walked.
	EXPECT_LT(Controller->GetRemainingPathCost(), 2.f * Length - 100.f) << "walked some of it";
	Controller->StopMovement();
	EXPECT_EQ(Controller->GetRemainingPathCost(), 0.f);
}

TEST_F(FEnemyPathFollowingTest, TheGroundProbeFindsTheFloorsEdgeAndSkipsWhatItCannotSample)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector At;
		FVector Direction;
		float MaxDist;
		float Segment;
		bool bGround;
	};
	// The floor ends at x 2000. From x 1000, a probe of 500 ends at 1500 on the floor, one of 1500
	// ends at 2500 beyond it, and the same length backwards ends at -500. From x 3000 there is no
	// floor at all, yet the answer is true whenever no sample is taken: false needs at least one
	// sample that found no ground.
	const FCase Cases[] = {
		{TEXT("floor all along"), FVector(1000.f, 1000.f, 0.f), FVector(1.f, 0.f, 0.f), 500.f, 100.f, true},
		{TEXT("past the edge"), FVector(1000.f, 1000.f, 0.f), FVector(1.f, 0.f, 0.f), 1500.f, 100.f, false},
		{TEXT("towards the middle"), FVector(1000.f, 1000.f, 0.f), FVector(-1.f, 0.f, 0.f), 1500.f, 100.f, true},
		{TEXT("a length shorter than a step samples nothing"), FVector(3000.f, 1000.f, 0.f), FVector(1.f, 0.f, 0.f), 50.f, 100.f, true},
		{TEXT("over the void"), FVector(3000.f, 1000.f, 0.f), FVector(1.f, 0.f, 0.f), 500.f, 100.f, false},
		{TEXT("no direction"), FVector(3000.f, 1000.f, 0.f), FVector::ZeroVector, 500.f, 100.f, true},
		{TEXT("no length"), FVector(3000.f, 1000.f, 0.f), FVector(1.f, 0.f, 0.f), 0.f, 100.f, true},
	};
	const float StandZ = Enemy->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	for (const FCase& Case : Cases)
	{
		// The probe starts at the enemy, so each case moves it there, raised by the half height so
		// that its feet are at the height given.
		Enemy->SetActorLocation(Case.At + FVector(0.f, 0.f, StandZ));
		EXPECT_EQ(PathFollowing->HasGroundInDirection(Case.Direction, Case.MaxDist, Case.Segment), Case.bGround) << Case.Name;
	}
}
