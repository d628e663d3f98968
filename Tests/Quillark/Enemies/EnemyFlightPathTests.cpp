// Flight paths: the figure-of-eight geometry, its clearance search and retest delay, the
// behaviour that flies an enemy along a route, the scripted listening route, and flying to a
// query's point.
#include "EnemyPathFollowingTestTypes.h"
#include "EnemyWorldTest.h"

#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_CameraArc.h"
#include "Game/AI/EnvQuery/EnvQueryTest_VerticalTrace.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Components/FigureOfEightFlightPathComponent.h"
#include "Game/Enemies/Behaviors/BehaviorFlyAudioTest.h"
#include "Game/Enemies/Behaviors/BehaviorFlyFigureOfEight.h"
#include "Game/Enemies/Behaviors/BehaviorFlyToQueryResult.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyFigureOfEight.h"
#include "Game/Enemies/Behaviors/DataAsset_BehaviorFlyToQueryResult.h"

#include <gtest/gtest.h>

namespace
{
constexpr float PathFrame = 1.f / 60.f;

class FFlightPathTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Enemy = SpawnEnemy(FVector(0.f, 0.f, 1000.f));
		ASSERT_NE(Enemy, nullptr);
		Enemy->GetFlyingMovementComponent()->SetMovementMode(MOVE_Flying);
		Path = NewObject<UFigureOfEightFlightPathComponent>(Enemy);
		Path->RegisterComponent();
	}

	// The track as the component keeps it, laid at Anchor along X.
	FFigureOfEightTrack LaidTrack(const FVector& Anchor) const
	{
		FFigureOfEightTrack Track;
		Track.Radius = 1000.f;
		Track.SetPath(Anchor, 0.f);
		return Track;
	}

	AEnemyTestEnemy* Enemy = nullptr;
	UFigureOfEightFlightPathComponent* Path = nullptr;
};
}

// Loop A (centre +500 on X) is flown with increasing angle from the crossing, loop B (centre -500)
// with decreasing angle back to it: p 0.5 lies on loop B at 360 degrees, the crossing itself.
TEST_F(FFlightPathTest, PointsAlongTheTrackRunRoundLoopAThenBackRoundLoopB)
{
	const FFigureOfEightTrack Track = LaidTrack(FVector(0.f, 0.f, 100.f));
	EXPECT_TRUE(Track.CentreA.Equals(FVector(500.f, 0.f, 100.f)));
	EXPECT_TRUE(Track.CentreB.Equals(FVector(-500.f, 0.f, 100.f)));
	EXPECT_NEAR(Track.GetTrackLength(), 2.f * PI * 1000.f, 0.01f);
	struct FCase
	{
		float P;
		FVector Expected;
	};
	const FCase Cases[] = {
		{0.f, FVector(0.f, 0.f, 100.f)},
		{0.125f, FVector(500.f, -500.f, 100.f)},
		{0.25f, FVector(1000.f, 0.f, 100.f)},
		{0.5f, FVector(0.f, 0.f, 100.f)},
		{0.625f, FVector(-500.f, -500.f, 100.f)},
		{0.75f, FVector(-1000.f, 0.f, 100.f)},
	};
	for (const FCase& Case : Cases)
	{
		const FVector At = Track.GetLocationAtPercentageAlongTrack(Case.P);
		EXPECT_TRUE(At.Equals(Case.Expected, 0.05f)) << Case.P << " " << *At.ToString();
	}
	// And back: a point's place along its loop.
	FFigureOfEightTrack OnB = Track;
	OnB.bOnFirstLoop = false;
	EXPECT_NEAR(OnB.GetPercentageAlongTrack(FVector(-500.f, -500.f, 100.f), false), 0.625f, 1e-4f);
	FFigureOfEightTrack OnA = Track;
	OnA.bOnFirstLoop = true;
	EXPECT_NEAR(OnA.GetPercentageAlongTrack(FVector(500.f, -500.f, 300.f), false), 0.125f, 1e-4f) << "the height does not count";
	EXPECT_NEAR(OnA.GetAngleRelativeToCentre(FVector(1000.f, 0.f, 100.f), Track.CentreA), 180.f, 1e-3f) << "opposite the anchor is a half turn of yaw";
}

TEST_F(FFlightPathTest, AStepPastTheEndWrapsToLoopAAndJoiningAboveACentreTakesItsPlusXPoint)
{
	FFigureOfEightTrack Track = LaidTrack(FVector::ZeroVector);
	Track.bOnFirstLoop = false;
	const FVector Near = Track.GetLocationAtPercentageAlongTrack(0.95f);
	const FVector Next = Track.GetNextLocation(Near, 0.1f * Track.GetTrackLength());
	EXPECT_TRUE(Track.bOnFirstLoop);
	EXPECT_TRUE(Next.Equals(Track.GetLocationAtPercentageAlongTrack(0.05f), 0.5f)) << *Next.ToString();

	// Above CentreB exactly (the tie rule does not matter there): its point at +r along X.
	const FVector Join = Track.GetTargetLocationForLinkup(Track.CentreB + FVector(0.f, 0.f, 300.f));
	EXPECT_TRUE(Join.Equals(Track.CentreB + FVector(500.f, 0.f, 0.f), 0.01f));
	EXPECT_FALSE(Track.bOnFirstLoop);
	// Elsewhere: the loop's point towards the flyer, at the loop's height.
	const FVector Side = Track.GetTargetLocationForLinkup(Track.CentreA + FVector(0.f, 2000.f, 300.f));
	EXPECT_TRUE(Side.Equals(Track.CentreA + FVector(0.f, 500.f, 0.f), 0.01f));
	EXPECT_TRUE(Track.bOnFirstLoop);

	// A track of no size never divides by its length.
	FFigureOfEightTrack None = Track;
	None.Radius = 0.f;
	None.SetPath(FVector::ZeroVector, 0.f);
	EXPECT_TRUE(None.GetNextLocation(FVector(10.f, 0.f, 0.f), 100.f).ContainsNaN() == false);
}

// In open air the first anchor's first angle is clear: one test of 64 sweeps. Boxed in, the
// search makes its 80 tests, keeps the old track and is not repeated within the retest delay
// unless asked to ignore it.
TEST_F(FFlightPathTest, TheSearchSweepsBothLoopsAndWaitsOutItsRetestDelayAfterAFailure)
{
	ASSERT_TRUE(Path->FindValidPath(false));
	EXPECT_TRUE(Path->HasValidPath());
	EXPECT_EQ(Path->GetTrack().SweepsMade, 64);
	const FVector Good = Path->GetTrack().Anchor;
	EXPECT_NEAR(FVector::Dist(Good, Enemy->GetActorLocation()), 250.f, 0.5f) << "the first search starts 250 away";
	Path->InvalidatePath();
	EXPECT_FALSE(Path->HasValidPath());

	// Every sweep starts inside this box.
	SpawnWall(Enemy->GetActorLocation(), FVector(5000.f, 5000.f, 5000.f));
	EXPECT_FALSE(Path->FindValidPath(false));
	EXPECT_EQ(Path->GetTrack().SweepsMade, 64 + 80);
	EXPECT_TRUE(Path->GetTrack().Anchor.Equals(Good)) << "a failed search keeps the last track";
	EXPECT_FALSE(Path->FindValidPath(false));
	EXPECT_EQ(Path->GetTrack().SweepsMade, 64 + 80) << "within the retest delay: no sweep";
	EXPECT_FALSE(Path->FindValidPath(true));
	EXPECT_EQ(Path->GetTrack().SweepsMade, 64 + 160);
	Step(static_cast<int32>(15.f * 60.f) + 2);
	EXPECT_FALSE(Path->FindValidPath(false));
	EXPECT_EQ(Path->GetTrack().SweepsMade, 64 + 240) << "searched again after 15 s";

	// An owner that is not a character has no capsule to fly: never clear.
	AActor* Post = World->SpawnActor<AActor>();
	UFigureOfEightFlightPathComponent* Lone = NewObject<UFigureOfEightFlightPathComponent>(Post);
	Lone->RegisterComponent();
	EXPECT_FALSE(Lone->FindValidPath(true));
	EXPECT_EQ(Lone->GetTrack().SweepsMade, 0);
}

// The behaviour forces the velocity that reaches the route's next point in one frame, and the
// flying movement then ticks after it.
TEST_F(FFlightPathTest, FlyingTheFigureOfEightForcesTheVelocityToTheNextPoint)
{
	AEnemyControllerBase* Controller = Enemy->GetEnemyController();
	UBehaviorFlyFigureOfEight* Eight = NewBehaviour<UBehaviorFlyFigureOfEight>(Controller, Enemy);
	Eight->BehaviorSettings.Speed = 600.f;
	ASSERT_TRUE(Eight->FindValidPath(false));
	const FVector Join = Eight->GetTargetLocationForLinkupBP();
	Enemy->SetActorLocation(Join);
	FFigureOfEightTrack Expected = Eight->GetTrack();
	const FVector Next = Expected.GetNextLocation(Join, 600.f * PathFrame);
	UCorvainFlyingMovementComponent* Flying = Enemy->GetFlyingMovementComponent();
	Eight->Update(PathFrame);
	EXPECT_EQ(Flying->GetCurrentRequest(), EFlyingMovementRequest::ForceVelocity);
	EXPECT_TRUE(Flying->RequestedVector.Equals((Next - Join) / PathFrame, 0.5f)) << *Flying->RequestedVector.ToString();
	EXPECT_NEAR(Flying->RequestedVector.Size(), 600.f, 3.f) << "along the loop at Speed";
	Step(30);
	for (int32 Step = 0; Step < 120; ++Step)
	{
		Eight->Update(PathFrame);
		FGameWorldTest::Step();
	}
	// Still on the track: as far from its loop's centre as the loop's radius.
	FVector Centre;
	bool bFirst = false;
	Eight->GetTrack().GetNearestCentre(Enemy->GetActorLocation(), Centre, bFirst);
	EXPECT_NEAR(FVector::Dist2D(Enemy->GetActorLocation(), Centre), 500.f, 25.f);
	// A frame of no time asks for nothing.
	Eight->Update(0.f);
	EXPECT_EQ(Flying->GetCurrentRequest(), EFlyingMovementRequest::None);
}

// The listening route ends where it began and goes on from there; a route of no size stays at
// its centre.
TEST_F(FFlightPathTest, TheListeningRouteContinuesSeamlesslyAfterItsLastArc)
{
	UBehaviorFlyAudioTest* Route = NewBehaviour<UBehaviorFlyAudioTest>(Enemy->GetEnemyController(), Enemy);
	Route->Centre = FVector(0.f, 0.f, 500.f);
	Route->Forward = FVector(1.f, 0.f, 0.f);
	Route->Radius = 300.f;
	const float Circle = 2.f * PI * 300.f;
	const float Whole = Circle * (1.f + 2.f * UBehaviorFlyAudioTest::ArcShare + 2.f * UBehaviorFlyAudioTest::QuarterShare);
	const FVector First = Route->GetNextLocation(FVector::ZeroVector, 0.f);
	EXPECT_NEAR(FVector::Dist(First, Route->Centre), 300.f, 0.01f);
	EXPECT_GT(First.Z, Route->Centre.Z) << "tilted up by 20 degrees";
	FVector Last = First;
	float MaxJump = 0.f;
	const float Step = Whole / 2000.f;
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		const FVector At = Route->GetNextLocation(Last, Step);
		MaxJump = FMath::Max(MaxJump, FVector::Dist(At, Last));
		Last = At;
	}
	EXPECT_LT(MaxJump, Step * 1.5f) << "no jump anywhere, the wrap included";
	EXPECT_TRUE(Last.Equals(First, 0.5f)) << *Last.ToString();

	Route->Radius = 0.f;
	EXPECT_TRUE(Route->GetNextLocation(FVector(5.f, 5.f, 5.f), 100.f).Equals(Route->Centre));
}

// A query's point within the tolerance is reached already: arrived at once, and not runnable
// again until the behaviour is left. A farther one is flown to straight, and a query that finds
// nothing is reported.
TEST_F(FFlightPathTest, FlyingToAQueryResultArrivesAtOnceWhenCloseAndFliesThereOtherwise)
{
	UBehaviorFlyToQueryResult* Fly = NewBehaviour<UBehaviorFlyToQueryResult>(Enemy->GetEnemyController(), Enemy);
	const FVector At = Enemy->GetActorLocation();
	Fly->EnvQuery = UEnemyTestPointGenerator::MakeQuery(World, {At + FVector(30.f, 0.f, 200.f)});
	ASSERT_TRUE(Fly->IsRunnableMaster());
	Fly->EnterRunning();
	Step(2);
	EXPECT_EQ(Fly->GetMoveState(), EFlyToQueryMoveState::Arrived);
	EXPECT_FALSE(Fly->IsRunnableMaster());
	Fly->ExitRunning();
	EXPECT_EQ(Fly->GetMoveState(), EFlyToQueryMoveState::Idle);
	EXPECT_TRUE(Fly->IsRunnableMaster());

	const FVector Far = At + FVector(800.f, 300.f, 0.f);
	Fly->EnvQuery = UEnemyTestPointGenerator::MakeQuery(World, {Far});
	Fly->EnterRunning();
	Step(2);
	ASSERT_EQ(Fly->GetMoveState(), EFlyToQueryMoveState::ToTarget);
	EXPECT_NEAR(Fly->GetDistanceToTravel(), FVector::Dist2D(At, Far), 1.f);
	EXPECT_TRUE(Fly->IsRotatingToFaceTarget());
	for (int32 Frame = 0; Frame < 600 && Fly->GetBehaviorRunState() != EBehaviorRunState::Finished; ++Frame)
	{
		Fly->Update(PathFrame);
		Step();
	}
	EXPECT_EQ(Fly->GetBehaviorRunState(), EBehaviorRunState::Finished);
	EXPECT_EQ(Fly->GetMoveState(), EFlyToQueryMoveState::Arrived);
	EXPECT_LT(FVector::Dist2D(Enemy->GetActorLocation(), Far), 50.f);
	Fly->ExitRunning();

	Fly->EnvQuery = UEnemyTestPointGenerator::MakeQuery(World, {});
	Fly->EnterRunning();
	Step(2);
	EXPECT_TRUE(Fly->FoundNoValidResult());
	EXPECT_EQ(Fly->GetBehaviorRunState(), EBehaviorRunState::Finished);
	Fly->ExitRunning();
	Fly->ResetFoundNoValidResult();
	EXPECT_FALSE(Fly->FoundNoValidResult());
}

// The edits change the query asset itself: a second enemy with the same query sees them. The arc
// ranges lose the hysteresis share at both ends; the first vertical trace casts up, the rest down.
TEST_F(FFlightPathTest, EditingTheFlyToQueryChangesTheSharedQueryForEveryEnemy)
{
	UEnvQuery* Query = NewObject<UEnvQuery>(World);
	UEnvQueryOption* Option = NewObject<UEnvQueryOption>(Query);
	UEnvQueryGenerator_CameraArc* Arc = NewObject<UEnvQueryGenerator_CameraArc>(Option);
	Option->Generator = Arc;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Option->Tests.Add(NewObject<UEnvQueryTest_VerticalTrace>(Option));
	}
	Query->Options.Add(Option);
	AEnemyTestEnemy* Other = SpawnEnemy(FVector(2000.f, 0.f, 1000.f));
	UBehaviorFlyToQueryResult* Mine = NewBehaviour<UBehaviorFlyToQueryResult>(Enemy->GetEnemyController(), Enemy);
	UBehaviorFlyToQueryResult* Theirs = NewBehaviour<UBehaviorFlyToQueryResult>(Other->GetEnemyController(), Other);
	Mine->EnvQuery = Query;
	Theirs->EnvQuery = Query;
	Mine->BehaviorSettings.HysteresisPercentage = 0.1f;
	Mine->EditCameraArcQuery(FMinMaxFloat{1000.f, 2000.f}, FMinMaxFloat{-10.f, 30.f});
	Mine->EditVerticalTraceTests(400.f, 600.f);
	const UEnvQueryGenerator_CameraArc* Seen = Cast<UEnvQueryGenerator_CameraArc>(Theirs->EnvQuery->Options[0]->Generator);
	EXPECT_FLOAT_EQ(Seen->MinRadialDistance.DefaultValue, 1100.f);
	EXPECT_FLOAT_EQ(Seen->MaxRadialDistance.DefaultValue, 1900.f);
	EXPECT_FLOAT_EQ(Seen->MinPitchAngle.DefaultValue, -6.f);
	EXPECT_FLOAT_EQ(Seen->MaxPitchAngle.DefaultValue, 26.f);
	const TArray<UEnvQueryTest*>& Tests = Theirs->EnvQuery->Options[0]->Tests;
	EXPECT_FLOAT_EQ(Cast<UEnvQueryTest_VerticalTrace>(Tests[0])->CastDistance.DefaultValue, 400.f);
	EXPECT_FLOAT_EQ(Cast<UEnvQueryTest_VerticalTrace>(Tests[1])->CastDistance.DefaultValue, -600.f);
	EXPECT_FLOAT_EQ(Cast<UEnvQueryTest_VerticalTrace>(Tests[2])->CastDistance.DefaultValue, -600.f);
}

// A figure-of-eight asset carries the route settings of its base and its own size; an asset
// given a behaviour of another class copies only the shared condition and run settings.
TEST_F(FFlightPathTest, BehaviourAssetsCopyTheirSettingsOntoBehavioursOfTheirClass)
{
	AEnemyControllerBase* Controller = Enemy->GetEnemyController();
	UBehaviorFlyFigureOfEight* Eight = NewBehaviour<UBehaviorFlyFigureOfEight>(Controller, Enemy);
	UDataAsset_BehaviorFlyFigureOfEight* EightAsset = NewObject<UDataAsset_BehaviorFlyFigureOfEight>(World);
	EightAsset->BehaviorSettings.Speed = 321.f;
	EightAsset->BehaviorSettings.bTurnToFaceVelocity = false;
	EightAsset->Settings.Radius = 640.f;
	EightAsset->Settings.TimeToRetestAfterFailure = 4.f;
	EightAsset->RunSettings.MaxActiveTime = 9.f;
	EightAsset->ApplyToBehavior(Eight);
	EXPECT_EQ(Eight->BehaviorSettings.Speed, 321.f);
	EXPECT_FALSE(Eight->BehaviorSettings.bTurnToFaceVelocity);
	EXPECT_EQ(Eight->Settings.Radius, 640.f);
	EXPECT_EQ(Eight->Settings.TimeToRetestAfterFailure, 4.f);
	EXPECT_EQ(Eight->RunSettings.MaxActiveTime, 9.f);

	UBehaviorFlyToQueryResult* Fly = NewBehaviour<UBehaviorFlyToQueryResult>(Controller, Enemy);
	EightAsset->ApplyToBehavior(Fly);
	EXPECT_EQ(Fly->RunSettings.MaxActiveTime, 9.f);
	EXPECT_EQ(Fly->BehaviorSettings.DistanceTolerance, 50.f) << "untouched";
	UDataAsset_BehaviorFlyToQueryResult* FlyAsset = NewObject<UDataAsset_BehaviorFlyToQueryResult>(World);
	FlyAsset->BehaviorSettings.DistanceTolerance = 75.f;
	FlyAsset->ApplyToBehavior(Fly);
	EXPECT_EQ(Fly->BehaviorSettings.DistanceTolerance, 75.f);
	FlyAsset->ApplyToBehavior(nullptr);
}
