// The helper library's geometry: damage-direction sectors, angle differences and unwinding, local
// scaling, the smooth step and quadratic, and the line traces that need a world.
#include "CorvainHelperLibrary.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "Private/MapFileLoader.h"
#include "StaticsWorldTest.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
	using UHelpers = UCorvainHelperLibrary;
}

TEST(HelperGeometryTest, DamageDirectionsFallIntoSectorsCentredOnTheBack)
{
	struct FCase
	{
		FVector Direction;
		uint8 Subdivisions;
		int32 Sector;
	};
	// Four sectors are 90 degrees wide, so sector 0 reaches 45 degrees to either side of straight
	// behind. A Y of -0.9 lies about 42 degrees off and stays in 0, while -1.1 lies about 48
	// degrees off and falls into 1. No subdivisions, or a direction too short to judge, give 0.
	// With eight sectors of 45 degrees, straight ahead is 180 / 45 = 4.
	const FCase Cases[] = {
		{FVector(-1.f, 0.f, 0.f), 4, 0},
		{FVector(0.f, -1.f, 0.f), 4, 1},
		{FVector(1.f, 0.f, 0.f), 4, 2},
		{FVector(0.f, 1.f, 0.f), 4, 3},
		{FVector(-1.f, -0.9f, 0.f), 4, 0},
		{FVector(-1.f, -1.1f, 0.f), 4, 1},
		{FVector(-1.f, 0.f, 0.f), 0, 0},
		{FVector(0.f, 1.f, 0.f), 0, 0},
		{FVector(1e-5f, 0.f, 0.f), 4, 0},
		{FVector(1.f, 0.f, 0.f), 8, 4},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UHelpers::GetSubdividedLocalDamageDirectionIndex(Case.Direction, Case.Subdivisions), Case.Sector)
			<< TCHAR_TO_UTF8(*Case.Direction.ToString()) << " / " << int32(Case.Subdivisions);
	}
	// The same direction would be sector 2 for an actor facing along X, so the 0 comes from the
	// missing actor.
	EXPECT_EQ(UHelpers::GetSubdividedDamageDirectionIndex(nullptr, FVector(1.f, 0.f, 0.f), 4), 0);
}

TEST(HelperGeometryTest, AnglesUnwindAndDifferencesWrapIntoOneTurn)
{
	const float Infinity = std::numeric_limits<float>::infinity();
	// Whole turns are removed: 725 - 720 = 5 and -900 + 720 = -180. Both 180 and -180 stay as they
	// are. At 1e30 taking away 360 no longer changes a float, so a loop doing so would never end.
	const TPair<float, float> Unwinds[] = {{540.f, 180.f}, {-190.f, 170.f}, {-180.f, -180.f}, {180.f, 180.f}, {725.f, 5.f}, {-900.f, -180.f}, {1e30f, FMath::Fmod(1e30f, 360.f)}};
	for (const TPair<float, float>& Unwind : Unwinds)
	{
		EXPECT_FLOAT_EQ(UHelpers::UnwindAngleDegrees(Unwind.Key), Unwind.Value) << Unwind.Key;
	}
	EXPECT_EQ(UHelpers::UnwindAngleDegrees(Infinity), Infinity) << "returns instead of turning for ever";
	EXPECT_TRUE(FMath::IsNaN(UHelpers::UnwindAngleDegrees(std::numeric_limits<float>::quiet_NaN())));

	EXPECT_EQ(UHelpers::VectorAngleDifferenceDegrees(FVector(1.f, 2.f, 3.f), FVector(1.f, 2.f, 3.f)), FRotator::ZeroRotator);
	// Differences are not unwound: the turn from +X to -Y comes out as 270, where
	// UnwindAngleDegrees would give -90.
	const FRotator Right = UHelpers::VectorAngleDifferenceDegrees(FVector(1.f, 0.f, 0.f), FVector(0.f, -1.f, 0.f));
	EXPECT_NEAR(Right.Yaw, 270.f, 1e-3f) << "a yaw of -90";
	EXPECT_NEAR(Right.Pitch, 0.f, 1e-3f);
}

TEST(HelperGeometryTest, LocalScalingSmoothStepAndQuadratic)
{
	// The transform's own scale of 2 and its location must cancel out: Y becomes 10 * 3 = 30, not
	// 60, and Z keeps its 10.
	const FTransform Turned(FRotator(0.f, 90.f, 0.f), FVector(500.f, 0.f, 0.f), FVector(2.f, 1.f, 1.f));
	// World +Y is the transform's own X: only that axis is scaled.
	EXPECT_TRUE(UHelpers::ScaleVectorInLocalSpace(FVector(0.f, 10.f, 10.f), Turned, FVector(3.f, 1.f, 1.f)).Equals(FVector(0.f, 30.f, 10.f), 1e-3f));
	const FTransform Flat(FRotator::ZeroRotator, FVector::ZeroVector, FVector(0.f, 1.f, 1.f));
	EXPECT_TRUE(UHelpers::ScaleVectorInLocalSpace(FVector(5.f, 1.f, 1.f), Flat, FVector(2.f)).Equals(FVector(0.f, 2.f, 2.f), 1e-4f)) << "a zero scale drops its axis";

	// The curve is 3x² - 2x³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. Input outside 0 to 1 is
	// clamped, and NaN becomes 0.
	const TPair<float, float> Steps[] = {{0.5f, 0.5f}, {-0.1f, 0.f}, {2.f, 1.f}, {1.f, 1.f}, {0.25f, 0.15625f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
	for (const TPair<float, float>& Step : Steps)
	{
		EXPECT_FLOAT_EQ(UHelpers::SmoothStep(Step.Key), Step.Value) << Step.Key;
	}
	float First = 0.f;
	float Second = 0.f;
	// The roots of x² - 3x + 2 are 2 and 1, and the larger one comes first here.
	UHelpers::SolveQuadratic(1.f, -3.f, 2.f, First, Second);
	EXPECT_FLOAT_EQ(First, 2.f);
	EXPECT_FLOAT_EQ(Second, 1.f);
	// The discriminant is 0 - 4 = -4, whose square root is NaN, so callers have to check the
	// results themselves.
	UHelpers::SolveQuadratic(1.f, 0.f, 1.f, First, Second);
	EXPECT_TRUE(FMath::IsNaN(First) && FMath::IsNaN(Second)) << "no real roots, untested";
}

TEST(HelperGeometryTest, ProjectionThroughAMatrixAndTheScreensStrictEdges)
{
	// Clip x = world x, clip y = world y, w = world z: a point is ahead when its z is positive.
	FMatrix Matrix(FPlane(1.f, 0.f, 0.f, 0.f), FPlane(0.f, 1.f, 0.f, 0.f), FPlane(0.f, 0.f, 0.f, 1.f), FPlane(0.f, 0.f, 0.f, 0.f));
	struct FCase
	{
		FVector World;
		bool bProjected;
		bool bOnScreen;
	};
	// Projection divides by z, so (2, 0, 2) lands on exactly 1, which is already off screen, while
	// 1.998 / 2 = 0.999 is still on it. At z = 0 there is nothing to divide by and the point is
	// refused.
	const FCase Cases[] = {
		{FVector(0.5f, -0.5f, 1.f), true, true},
		{FVector(2.f, 0.f, 2.f), true, false},
		{FVector(1.998f, 0.f, 2.f), true, true},
		{FVector(0.f, -2.f, 2.f), true, false},
		{FVector(0.f, 0.f, -1.f), false, false},
		{FVector(0.f, 0.f, 0.f), false, false},
	};
	for (const FCase& Case : Cases)
	{
		// The value 7 is a marker that none of the projected results equals, so an untouched
		// output can be recognised.
		FVector2D Position(7.f, 7.f);
		EXPECT_EQ(UHelpers::LocationToProjectionWithMatrix(Matrix, Case.World, Position), Case.bProjected) << *Case.World.ToString();
		EXPECT_EQ(UHelpers::IsLocationOnScreenWithMatrix(Matrix, Case.World), Case.bOnScreen) << *Case.World.ToString();
		if (Case.bProjected)
		{
			EXPECT_TRUE(Position.Equals(FVector2D(Case.World.X / Case.World.Z, Case.World.Y / Case.World.Z), 1e-5f));
		}
		else
		{
			EXPECT_EQ(Position, FVector2D(7.f, 7.f)) << "behind the view: the caller's value stays";
		}
	}
	FVector2D Position(7.f, 7.f);
	// Unlike the matrix version, which leaves the output alone on failure, this one overwrites it.
	EXPECT_FALSE(UHelpers::LocationToProjection(nullptr, FVector(0.f, 0.f, 1.f), Position));
	EXPECT_EQ(Position, FVector2D::ZeroVector) << "no player: the origin";
}

TEST(HelperGeometryTest, ALineMeetsASphereFirstWhereItEntersOrLeavesIt)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Start;
		FVector Direction;
		bool bHit;
		float Distance;
	};
	// A sphere of radius 10 at the origin.
	const FCase Cases[] = {
		{TEXT("from outside: where it enters"), FVector(-30.f, 0.f, 0.f), FVector(1.f, 0.f, 0.f), true, 20.f},
		{TEXT("from inside: where it leaves"), FVector(-5.f, 0.f, 0.f), FVector(1.f, 0.f, 0.f), true, 15.f},
		{TEXT("the sphere behind the start"), FVector(30.f, 0.f, 0.f), FVector(1.f, 0.f, 0.f), false, 0.f},
		{TEXT("passing beside it"), FVector(-30.f, 11.f, 0.f), FVector(1.f, 0.f, 0.f), false, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		// On a miss both outputs must still hold their 7.
		FVector Point(7.f);
		float Distance = 7.f;
		EXPECT_EQ(UHelpers::LineSphereFirstIntersectionPoint(Case.Start, Case.Direction, FVector::ZeroVector, 10.f, Point, Distance), Case.bHit) << Case.Name;
		EXPECT_NEAR(Distance, Case.bHit ? Case.Distance : 7.f, 1e-4f) << Case.Name;
		EXPECT_TRUE(Point.Equals(Case.bHit ? Case.Start + Case.Direction * Case.Distance : FVector(7.f), 1e-4f)) << Case.Name;
	}
}

namespace
{
	// Adds nothing to the base; it gives the trace test a suite name of its own.
	class FHelperTraceTest : public FStaticsWorldTest
	{
	};
}

TEST_F(FHelperTraceTest, LineTracesTakeAWorldOrAContextsWorld)
{
	// The extent is half the size, so the wall's near face is at 5000 - 50 = 4950, where a trace
	// along X from 4000 must stop.
	ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, TEXT("[Box Wall]\nLocation=(X=5000,Y=5000,Z=0)\nExtent=(X=50,Y=500,Z=500)\n"), TEXT("TraceTest")));
	const FVector Start(4000.f, 5000.f, 0.f);
	const FVector End(6000.f, 5000.f, 0.f);
	FHitResult Hit;
	EXPECT_TRUE(UHelpers::LineTraceSingleByChannel(World, Hit, Start, End, ECC_Visibility));
	EXPECT_NEAR(Hit.ImpactPoint.X, 4950.f, 0.1f);
	FHitResult FromContext;
	// The cast selects the overload that takes a context object and finds the world through it;
	// the wall just hit serves as that context.
	EXPECT_TRUE(UHelpers::LineTraceSingleByChannel(static_cast<const UObject*>(Hit.GetActor()), FromContext, Start, End, ECC_Visibility));
	EXPECT_EQ(FromContext.GetActor(), Hit.GetActor());
	FHitResult None;
	// A bare null would fit both overloads, so the cast is needed to pick the one for a world.
	EXPECT_FALSE(UHelpers::LineTraceSingleByChannel(static_cast<UWorld*>(nullptr), None, Start, End, ECC_Visibility));
	EXPECT_FALSE(UHelpers::LineTraceSingleByChannel(static_cast<const UObject*>(GetTransientPackage()), None, Start, End, ECC_Visibility)) << "a context without a world";
}
