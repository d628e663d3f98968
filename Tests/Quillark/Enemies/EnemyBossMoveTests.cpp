// The boss mover: the paths it builds (lines every 500 units, orbits in 10-degree steps), the
// move along them under its speed profile, aborts, offsets and the progress queries; the boss is
// a bare actor in the enemy world.
#include "EnemyBossTestTypes.h"
#include "EnemyWorldTest.h"

#include "Curves/CurveVector.h"
#include "Game/Components/TTBossMoveComponent.h"

#include <gtest/gtest.h>

namespace
{
class FBossMoveTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Boss = World->SpawnActor<AActor>();
		USceneComponent* Root = NewObject<USceneComponent>(Boss);
		Boss->SetRootComponent(Root);
		Root->RegisterComponent();
		Boss->SetActorLocation(FVector(0.f, 0.f, 500.f));
		Mover = NewObject<UTTBossMoveComponent>(Boss);
		Mover->RegisterComponent();
		Finished = NewObject<UEnemyTestMoveFinishedCounter>(World);
		Finished->Listen(Mover);
	}

	TArray<float> PathLengths() const
	{
		TArray<float> Lengths;
		for (const UTTBossMoveComponent::FWaypoint& Waypoint : Mover->GetPathPoints())
		{
			Lengths.Add(Waypoint.PathLength);
		}
		return Lengths;
	}

	AActor* Boss = nullptr;
	UTTBossMoveComponent* Mover = nullptr;
	UEnemyTestMoveFinishedCounter* Finished = nullptr;
};
}

// A 1,200-unit line has points every 500 units and one at its end; straight up it is the target
// alone, whatever the curve; no way at all is refused.
TEST_F(FBossMoveTest, ALineHasAPointEvery500UnitsAndStraightUpOnlyItsTarget)
{
	UCurveVector* Bump = NewObject<UCurveVector>();
	Bump->FloatCurves[2].AddKey(0.f, 0.f);
	Bump->FloatCurves[2].AddKey(1.f, 1.f);
	ASSERT_TRUE(Mover->RequestLinearMovement(FVector(1200.f, 0.f, 500.f), nullptr, 0.f, 600.f, 1200.f, 1200.f));
	EXPECT_EQ(PathLengths(), (TArray<float>{0.f, 500.f, 1000.f, 1200.f}));
	EXPECT_TRUE(Mover->IsMoving());
	EXPECT_EQ(Mover->GetTotalDistance(), 1200.f);

	Mover->Reset();
	ASSERT_TRUE(Mover->RequestLinearMovement(FVector(0.f, 0.f, 1500.f), Bump, 300.f, 600.f, 1200.f, 1200.f));
	ASSERT_EQ(Mover->GetPathPoints().Num(), 2);
	EXPECT_EQ(Mover->GetPathPoints()[1].Location, FVector(0.f, 0.f, 1500.f)) << "no height from the curve";

	// Along X the curve lifts the end by the full height.
	Mover->Reset();
	ASSERT_TRUE(Mover->RequestLinearMovement(FVector(1200.f, 0.f, 500.f), Bump, 300.f, 600.f, 1200.f, 1200.f));
	EXPECT_FLOAT_EQ(Mover->GetPathPoints().Last().Location.Z, 800.f);

	Mover->Reset();
	EXPECT_FALSE(Mover->RequestLinearMovement(Boss->GetActorLocation(), nullptr, 0.f, 600.f, 1200.f, 1200.f));
	EXPECT_FALSE(Mover->IsMoving());
}

// 95 degrees of yaw with 30 of pitch: nine steps of 10 degrees and one of 5, the pitch following
// at 30 x the fraction walked; no turn at all is no path.
TEST_F(FBossMoveTest, AnOrbitWalksTheLargerAngleIn10DegreeSteps)
{
	const FVector Pivot = Boss->GetActorLocation() - FVector(1000.f, 0.f, 0.f);
	ASSERT_TRUE(Mover->RequestOrbitMovement(Pivot, 95.f, 30.f, 1000.f, nullptr, 0.f, 600.f, 1200.f, 1200.f));
	const TArray<UTTBossMoveComponent::FWaypoint>& Points = Mover->GetPathPoints();
	ASSERT_EQ(Points.Num(), 11);
	for (int32 Index = 1; Index < Points.Num(); ++Index)
	{
		const float Fraction = FMath::Min(10.f * Index, 95.f) / 95.f;
		const FVector Offset = Points[Index].Location - Pivot;
		EXPECT_NEAR(FMath::RadiansToDegrees(FMath::Atan2(Offset.Y, Offset.X)), 95.f * Fraction, 0.01f) << Index;
		// Heights are smoothed along the path, so the pitch shows in the level radius.
		EXPECT_NEAR(Offset.Size2D(), 1000.f * FMath::Cos(FMath::DegreesToRadians(30.f * Fraction)), 0.5f) << Index;
	}
	Mover->Reset();
	EXPECT_FALSE(Mover->RequestOrbitMovement(Pivot, 0.f, 0.f, 500.f, nullptr, 0.f, 600.f, 1200.f, 1200.f));
}

// The boss flies the line without passing its end, its progress never falling back, and the end
// is announced once; after that the tick is off.
TEST_F(FBossMoveTest, AMoveArrivesWithoutPassingItsEndAndAnnouncesItOnce)
{
	const FVector Target(1200.f, 0.f, 500.f);
	ASSERT_TRUE(Mover->RequestLinearMovement(Target, nullptr, 0.f, 600.f, 1200.f, 1200.f));
	float LastProgress = 0.f;
	for (int32 Frame = 0; Frame < 600 && Mover->IsMoving(); ++Frame)
	{
		Step();
		ASSERT_LE(Boss->GetActorLocation().X, Target.X + 0.01f) << Frame;
		ASSERT_GE(Mover->GetMovementRatio(), LastProgress) << Frame;
		LastProgress = Mover->GetMovementRatio();
	}
	EXPECT_FALSE(Mover->IsMoving());
	EXPECT_LT(FVector::Dist(Boss->GetActorLocation(), Target), UTTBossMoveComponent::ArrivalDistance);
	Step(3);
	EXPECT_EQ(Finished->Count, 1);
	EXPECT_FALSE(Mover->IsComponentTickEnabled());
}

// An abort ends the move at the next tick, announced once; an offset during a move bends the path,
// without one it moves the boss.
TEST_F(FBossMoveTest, AnAbortFinishesOnceAndAnOffsetMovesThePathOrTheBoss)
{
	ASSERT_TRUE(Mover->RequestLinearMovement(FVector(3000.f, 0.f, 500.f), nullptr, 0.f, 600.f, 1200.f, 1200.f));
	Step(10);
	Mover->AddDirectOffsetToActor(FVector(0.f, 100.f, 0.f));
	EXPECT_EQ(Mover->GetPathPoints().Last().Location, FVector(3000.f, 100.f, 500.f));
	const FVector Before = Boss->GetActorLocation();
	Mover->AbortMovement();
	Step(5);
	EXPECT_EQ(Finished->Count, 1);
	EXPECT_EQ(Boss->GetActorLocation(), Before) << "stopped where the abort found it";
	Mover->AddDirectOffsetToActor(FVector(0.f, 0.f, 50.f));
	EXPECT_EQ(Boss->GetActorLocation(), Before + FVector(0.f, 0.f, 50.f));
}

TEST_F(FBossMoveTest, TheProgressQueriesCompareWithTheWayLeftOrTheWayMade)
{
	struct FCase
	{
		bool bDistance;
		bool bTarget;
		float Value;
		bool bExpected;
	};
	// Empty path: distances compare with 0.
	const FCase Empty[] = {{true, true, 0.f, true}, {true, true, -1.f, false}, {true, false, 0.f, true}, {true, false, 1.f, false}};
	for (const FCase& Case : Empty)
	{
		EXPECT_EQ(Mover->QueryDistance(Case.bDistance, Case.bTarget, Case.Value), Case.bExpected);
		EXPECT_EQ(Mover->QueryHasFinished(Case.bDistance, Case.bTarget, Case.Value), Case.bExpected);
	}
	ASSERT_TRUE(Mover->RequestLinearMovement(FVector(2000.f, 0.f, 500.f), nullptr, 0.f, 600.f, 1200.f, 1200.f));
	Step(60);
	const float Made = Mover->GetDistanceTraveled();
	ASSERT_GT(Made, 10.f);
	EXPECT_NEAR(Made + Mover->GetDistanceFromTarget(), 2000.f, 0.01f);
	const float Share = Mover->GetMovementRatio();
	const FCase Cases[] = {
		{true, true, 2000.f - Made + 1.f, true},
		{true, true, 2000.f - Made - 1.f, false},
		{true, false, Made - 1.f, true},
		{true, false, Made + 1.f, false},
		{false, true, 1.f - Share + 0.01f, true},
		{false, true, 1.f - Share - 0.01f, false},
		{false, false, Share - 0.01f, true},
		{false, false, Share + 0.01f, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Mover->QueryDistance(Case.bDistance, Case.bTarget, Case.Value), Case.bExpected) << Case.bDistance << Case.bTarget << " " << Case.Value;
		EXPECT_EQ(Mover->QueryHasFinished(Case.bDistance, Case.bTarget, Case.Value), Case.bExpected);
	}
}

// A way shorter than a unit is no move; pushing the path ahead of the boss never takes its
// progress back.
TEST_F(FBossMoveTest, AWayUnderAUnitIsRefusedAndProgressNeverFallsBack)
{
	EXPECT_FALSE(Mover->RequestLinearMovement(Boss->GetActorLocation() + FVector(0.5f, 0.f, 0.f), nullptr, 0.f, 600.f, 1200.f, 1200.f));
	EXPECT_FALSE(Mover->IsMoving());
	Step();
	EXPECT_EQ(Finished->Count, 0) << "nothing started, nothing finished";

	ASSERT_TRUE(Mover->RequestLinearMovement(Boss->GetActorLocation() + FVector(2000.f, 0.f, 0.f), nullptr, 0.f, 600.f, 1200.f, 1200.f));
	Step(60);
	const float Made = Mover->GetMovementRatio();
	ASSERT_GT(Made, 0.f);
	Mover->AddDirectOffsetToActor(FVector(800.f, 0.f, 0.f));
	Step();
	EXPECT_GE(Mover->GetMovementRatio(), Made);
	EXPECT_TRUE(Mover->IsMoving());
}
