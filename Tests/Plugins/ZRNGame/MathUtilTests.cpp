// The in-house maths helpers the enemies' view geometry is built on.
#include "MathUtil.h"
#include "Collision/CollisionUtil.h"
#include "Math/RandomStream.h"

#include <gtest/gtest.h>

// The angle runs from A to B in radians and uses only X and Y. A vector with no length in that
// plane, such as zero or straight up, has no direction there and gives 0.
TEST(MathUtilTest, ClockwiseAngleIsSignedSeenFromAboveAndIgnoresHeight)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector A;
		FVector B;
		float Radians;
	};
	const FCase Cases[] = {
		{TEXT("same direction"), FVector(1.f, 0.f, 0.f), FVector(2.f, 0.f, 0.f), 0.f},
		{TEXT("+X to +Y is clockwise from above"), FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f), HALF_PI},
		{TEXT("+X to -Y"), FVector(1.f, 0.f, 0.f), FVector(0.f, -1.f, 0.f), -HALF_PI},
		{TEXT("opposite"), FVector(1.f, 0.f, 0.f), FVector(-1.f, 0.f, 0.f), PI},
		{TEXT("height ignored"), FVector(1.f, 0.f, 5.f), FVector(0.f, 1.f, -5.f), HALF_PI},
		{TEXT("a zero vector"), FVector::ZeroVector, FVector(0.f, 1.f, 0.f), 0.f},
		{TEXT("straight up"), FVector(1.f, 0.f, 0.f), FVector(0.f, 0.f, 1.f), 0.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(UMathUtil::ClockwiseVectorAngleRads(Case.A, Case.B), Case.Radians, 1e-5f) << Case.Name;
	}
}

TEST(MathUtilTest, UnitOrZeroKeepsUnitVectorsAndZeroesTinyOnes)
{
	const FVector Unit = FVector(0.f, 0.f, 1.f);
	EXPECT_EQ(UMathUtil::UnitOrZero(Unit), Unit);
	// The length is 5, so the components become 3/5 and 4/5.
	EXPECT_TRUE(UMathUtil::UnitOrZero(FVector(3.f, 4.f, 0.f)).Equals(FVector(0.6f, 0.8f, 0.f), 1e-6f));
	// The square of 1e-5 is 1e-10, under the threshold, so the vector counts as having no
	// direction and is not scaled up to unit length.
	EXPECT_EQ(UMathUtil::UnitOrZero(FVector(1e-5f, 0.f, 0.f)), FVector::ZeroVector) << "squared length below 1e-8";
	EXPECT_EQ(UMathUtil::UnitOrZero(FVector::ZeroVector), FVector::ZeroVector);
}

TEST(MathUtilEase, EachCurveRunsFromZeroToOneAndHoldsItsInput)
{
	struct FCase
	{
		EMathEaseFunction Function;
		float Alpha;
		float Expected;
	};
	const FCase Cases[] = {
		{EMathEaseFunction::Linear, 0.25f, 0.25f},
		{EMathEaseFunction::EaseIn, 0.5f, 0.25f},
		{EMathEaseFunction::EaseOut, 0.5f, 0.75f},
		{EMathEaseFunction::EaseInOut, 0.25f, 0.125f},
		{EMathEaseFunction::EaseInOut, 0.5f, 0.5f},
		{EMathEaseFunction::EaseInOut, 0.75f, 0.875f},
		{EMathEaseFunction::EaseIn, 2.f, 1.f},
		{EMathEaseFunction::EaseOut, -1.f, 0.f},
		{EMathEaseFunction::Linear, NAN, 0.f},
	};
	// The values follow squares: EaseIn gives 0.5 * 0.5 = 0.25, and EaseOut mirrors it to 0.75.
	// EaseInOut gives 2 * 0.25 * 0.25 = 0.125 in the first half and the mirrored 0.875 in the
	// second. Inputs of 2 and -1 are held to 1 and 0, and NaN ends up at 0 instead of spreading.
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(UMathUtil::Ease(Case.Function, Case.Alpha), Case.Expected) << static_cast<int>(Case.Function) << " at " << Case.Alpha;
	}
}

TEST(MathUtilTest, MajorAxisPrefersXThenYOnTies)
{
	struct FCase
	{
		FVector V;
		EAxis::Type Axis;
	};
	// Magnitudes decide, so -3 selects Z, and 2 against -2 is a tie that goes to X. A zero vector
	// has no major axis.
	for (const FCase& Case : {FCase{FVector(0.f, 0.f, -3.f), EAxis::Z}, FCase{FVector(2.f, -2.f, 1.f), EAxis::X}, FCase{FVector(0.f, 1.f, 1.f), EAxis::Y},
			 FCase{FVector(0.f, 0.f, 0.f), EAxis::None}})
	{
		EXPECT_EQ(UMathUtil::GetMajorAxis(Case.V), Case.Axis) << *Case.V.ToString();
	}
}

TEST(MathUtilTest, DiscToSquareReachesTheSquaresEdgesAndCorners)
{
	// About 0.707, which puts (Diagonal, Diagonal) on the unit circle at 45 degrees, the point
	// that has to map to the corner (1, 1).
	const float Diagonal = 1.f / FMath::Sqrt(2.f);
	struct FCase
	{
		FVector2D Disc;
		FVector2D Square;
	};
	for (const FCase& Case : {FCase{FVector2D(1.f, 0.f), FVector2D(1.f, 0.f)}, FCase{FVector2D(0.f, -1.f), FVector2D(0.f, -1.f)},
			 FCase{FVector2D(Diagonal, Diagonal), FVector2D(1.f, 1.f)}, FCase{FVector2D(0.f, 0.f), FVector2D(0.f, 0.f)},
			 FCase{FVector2D(3.f, 0.f), FVector2D(1.f, 0.f)}})
	{
		// Input outside the disc is brought back to its rim first: (3, 0) ends at (1, 0).
		const FVector2D Square = UMathUtil::EllipticalDiscToSquare(Case.Disc);
		EXPECT_NEAR(Square.X, Case.Square.X, 1e-3f) << *Case.Disc.ToString();
		EXPECT_NEAR(Square.Y, Case.Square.Y, 1e-3f) << *Case.Disc.ToString();
	}
}

TEST(MathUtilTest, PointsInATriangleStayInsideItAndFollowTheStream)
{
	const FVector A(0.f, 0.f, 0.f);
	const FVector B(100.f, 0.f, 0.f);
	// C is raised to 50, so the triangle lies in the plane Z = Y / 2 and a point that leaves the
	// plane can be noticed.
	const FVector C(0.f, 100.f, 50.f);
	const FRandomStream Stream(3);
	// Has the same seed as Stream and is advanced in step with it, so equal points show that the
	// stream is the only source of randomness. Drawing from a const stream still moves its seed.
	const FRandomStream Again(3);
	for (int32 Index = 0; Index < 200; ++Index)
	{
		const FVector P = UMathUtil::RandInTriangle(A, B, C, Stream);
		EXPECT_EQ(P, UMathUtil::RandInTriangle(A, B, C, Again));
		// Inside: both barycentric weights of B and C non-negative and summing to at most 1.
		EXPECT_GE(P.X, -1e-3f);
		EXPECT_GE(P.Y, -1e-3f);
		EXPECT_LE(P.X / 100.f + P.Y / 100.f, 1.f + 1e-4f);
		EXPECT_NEAR(P.Z, P.Y * 0.5f, 1e-3f);
	}
	FRandomStream Counted(3);
	// 200 points at two draws make 400. The count matters to whoever shares a stream, since one
	// more or one less draw would shift all values after it.
	for (int32 Draw = 0; Draw < 400; ++Draw)
	{
		Counted.FRand();
	}
	EXPECT_EQ(Stream.GetCurrentSeed(), Counted.GetCurrentSeed()) << "two draws a point";
}

TEST(CollisionUtilTest, OrientedBoxesOverlapByTheirSeparatingAxes)
{
	// Builds a box from its centre, a yaw about Z and its half sizes. An extent of 100 is 200
	// across, which is why two such boxes touch at a distance of 200.
	auto Box = [](const FVector& Centre, float YawDegrees, const FVector& Extent) {
		const FQuat Rotation = FRotator(0.f, YawDegrees, 0.f).Quaternion();
		FOrientedBox Out;
		Out.Center = Centre;
		Out.AxisX = Rotation.GetAxisX();
		Out.AxisY = Rotation.GetAxisY();
		Out.AxisZ = Rotation.GetAxisZ();
		Out.ExtentX = Extent.X;
		Out.ExtentY = Extent.Y;
		Out.ExtentZ = Extent.Z;
		return Out;
	};
	const FOrientedBox Unit = Box(FVector::ZeroVector, 0.f, FVector(100.f));
	struct FCase
	{
		const TCHAR* Name;
		FOrientedBox Other;
		bool bOverlap;
	};
	// Turned by 45 degrees a box reaches 141 along X: at 240 it clears, at 230 it meets.
	for (const FCase& Case : {FCase{TEXT("faces touch"), Box(FVector(200.f, 0.f, 0.f), 0.f, FVector(100.f)), true},
			 FCase{TEXT("apart"), Box(FVector(201.f, 0.f, 0.f), 0.f, FVector(100.f)), false},
			 FCase{TEXT("turned, clear"), Box(FVector(242.f, 0.f, 0.f), 45.f, FVector(100.f)), false},
			 FCase{TEXT("turned, corner in"), Box(FVector(230.f, 0.f, 0.f), 45.f, FVector(100.f)), true},
			 FCase{TEXT("corner past corner"), Box(FVector(200.f, 200.f, 0.f), 45.f, FVector(100.f)), false},
			 FCase{TEXT("inside"), Box(FVector(10.f, 0.f, 0.f), 30.f, FVector(10.f)), true},
			 FCase{TEXT("above"), Box(FVector(0.f, 0.f, 201.f), 10.f, FVector(100.f)), false}})
	{
		// "Corner past corner" overlaps on the world axes: the turned box spans from about 59 on X
		// and Y, below 100. Only its own diagonal axis separates the two, where Unit ends at about
		// 141 and the other box starts at about 183. Testing the axes of just one box would miss
		// that.
		EXPECT_EQ(FCollisionUtil::OrientedBoxOrientedBoxIntersection(Unit, Case.Other), Case.bOverlap) << Case.Name;
		// Swapping the boxes swaps whose axes come first, and the answer must stay the same.
		EXPECT_EQ(FCollisionUtil::OrientedBoxOrientedBoxIntersection(Case.Other, Unit), Case.bOverlap) << Case.Name << " (swapped)";
	}
}
