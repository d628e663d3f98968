// A projectile's range, height at a range and launch angle under the world's gravity, and the
// points of its arc, cut at the first wall when traced.
#include "BallisticsLibrary.h"
#include "Engine/HitResult.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "Private/MapFileLoader.h"
#include "StaticsWorldTest.h"

namespace
{
	using UBallistics = UBallisticsLibrary;
	// The sine and cosine of 45 degrees, about 0.7071: a shot at speed 1000 has 707.1 both along
	// and up.
	const float Sqrt2Half = FMath::Sqrt(0.5f);

	// A wall across X = 6000 and a ceiling over (0, 5000) at Z = 450, away from the host's character.
	class FBallisticsTest : public FStaticsWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			// The expected numbers in these tests are worked out for 980 units per second squared,
			// so another gravity stops the test here instead of failing each comparison.
			ASSERT_FLOAT_EQ(World->GetGravityZ(), -980.f);
			ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World,
				TEXT("[Box Wall]\nLocation=(X=6000,Y=5000,Z=0)\nExtent=(X=50,Y=500,Z=2000)\n")
				TEXT("[Box Ceiling]\nLocation=(X=0,Y=5000,Z=500)\nExtent=(X=200,Y=200,Z=50)\n"),
				TEXT("BallisticsTest")));
		}

		// Returns the first actor whose name contains the text, or null when there is none.
		AActor* Named(const TCHAR* Name) const
		{
			for (TActorIterator<AActor> It(World); It; ++It)
			{
				if (It->GetName().Contains(Name))
				{
					return *It;
				}
			}
			return nullptr;
		}
	};
}

TEST_F(FBallisticsTest, RangeAndHeightFollowTheArcAboveOrBelowTheLandingPlane)
{
	struct FCase
	{
		const char* Name;
		float Height;
		float Angle;
		float Range;
		float MaxHeight;
		float ApexRange;
		float FlyTime;
	};
	// The upward speed 707.1 divided by 980, about 0.7215 seconds.
	const float ApexTime = 1000.f * Sqrt2Half / 980.f;
	// At 45 degrees the range is 1000000 / 980 = 1020.408 and the rise is 707.1 squared / 1960 =
	// 255.102. Starting at -1000 the apex is therefore at -744.898, still under the plane, and the
	// range given is the distance to that apex. The level shot falls 100 in sqrt(200 / 980) =
	// 0.452 seconds and covers about 452.
	const FCase Cases[] = {
		{"level ground, 45 degrees: v^2/g, twice the apex time", 0.f, UE_PI / 4.f, 1020.408f, 255.102f, 510.204f, 2.f * ApexTime},
		{"from below, never reaching the plane: the apex", -1000.f, UE_PI / 4.f, 510.204f, -744.898f, 510.204f, ApexTime},
		{"level shot from 100 up: the fall alone", 100.f, 0.f, 1000.f * FMath::Sqrt(200.f / 980.f), 100.f, 0.f, FMath::Sqrt(200.f / 980.f)},
	};
	for (const FCase& Case : Cases)
	{
		float MaxHeight = 0.f;
		float ApexRange = 0.f;
		float FlyTime = 0.f;
		EXPECT_NEAR(UBallistics::FindRange(World, Case.Height, 1000.f, Case.Angle, MaxHeight, ApexRange, FlyTime), Case.Range, 0.05f) << Case.Name;
		EXPECT_NEAR(MaxHeight, Case.MaxHeight, 0.05f) << Case.Name;
		EXPECT_NEAR(ApexRange, Case.ApexRange, 0.05f) << Case.Name;
		EXPECT_NEAR(FlyTime, Case.FlyTime, 1e-4f) << Case.Name;
	}
	float FlyTime = 0.f;
	// Reaching 500 takes 500 / 707.1 = 0.7071 seconds. The shot climbs 500 in that time and
	// gravity takes back 490 * 0.5 = 245, so from a start of 10 the height is 265.
	EXPECT_NEAR(UBallistics::FindHeightAtRange(World, 500.f, 10.f, 1000.f, UE_PI / 4.f, FlyTime), 10.f + 500.f - 490.f * 0.5f, 0.05f);
	EXPECT_NEAR(FlyTime, 500.f / (1000.f * Sqrt2Half), 1e-5f);

	// One variable stands in for all three outputs, so a write to any of them would replace the
	// -7.
	float Untouched = -7.f;
	EXPECT_EQ(UBallistics::FindRange(nullptr, 0.f, 1000.f, 0.5f, Untouched, Untouched, Untouched), 0.f) << "no world";
	EXPECT_EQ(Untouched, -7.f);
}

TEST_F(FBallisticsTest, TheAngleSearchFindsTheLowSolutionOrStopsAtOnce)
{
	struct FCase
	{
		const char* Name;
		float Height;
		float Target;
		float IncomingRange;
		int32 MaxIterations;
		// Negative: check that the angle reaches the target instead.
		float Angle;
		bool bDirectHitBeforeApex;
	};
	// Height is that of the shooter over the target, so -200 is a target 200 higher. An angle of 0
	// or more is compared exactly, since these cases end before or at the flat first step.
	const FCase Cases[] = {
		{"already within Delta: no step", 0.f, 500.f, 499.5f, 50, 0.f, false},
		{"no iterations", -200.f, 300.f, 0.f, 0, 0.f, false},
		{"the first step is a flat shot", 0.f, 500.f, 0.f, 1, 0.f, false},
		{"level target: below 45 degrees", 0.f, 500.f, 0.f, 50, -1.f, false},
		{"higher target before the apex", -200.f, 300.f, 0.f, 50, -1.f, true},
	};
	for (const FCase& Case : Cases)
	{
		float MaxHeight = -7.f;
		float ApexRange = -7.f;
		float FlyTime = -7.f;
		// Read as well as written: a value already within Delta of the target, such as 499.5 for
		// 500 with a Delta of 1, ends the search before it starts.
		float Projected = Case.IncomingRange;
		// Starts as the opposite of the expected answer, so the check passes only if the call
		// writes it, even when no step is taken.
		bool bDirect = !Case.bDirectHitBeforeApex;
		const float Angle = UBallistics::FindAngleToFire(World, Case.Height, 1000.f, Case.Target, MaxHeight, ApexRange, FlyTime, Projected, bDirect, Case.MaxIterations, 1.f);
		EXPECT_EQ(bDirect, Case.bDirectHitBeforeApex) << Case.Name;
		if (Case.Angle >= 0.f)
		{
			EXPECT_EQ(Angle, Case.Angle) << Case.Name;
			continue;
		}
		EXPECT_GT(Angle, 0.f) << Case.Name;
		EXPECT_LT(Angle, UE_PI / 4.f) << Case.Name;
		// The search stops once the bracket is 0.01 wide: a few units off at these distances.
		float Time = 0.f;
		// Checks the angle by a separate calculation: an arc fired from Height should be back at
		// about 0, the target's plane, at the target's distance.
		EXPECT_NEAR(UBallistics::FindHeightAtRange(World, Case.Target, Case.Height, 1000.f, Angle, Time), 0.f, 3.f) << Case.Name << ": the arc meets the target";
	}
	// With no step taken the outputs stay as they came.
	float MaxHeight = -7.f;
	float Projected = 499.5f;
	bool bDirect = true;
	UBallistics::FindAngleToFire(World, 0.f, 1000.f, 500.f, MaxHeight, MaxHeight, MaxHeight, Projected, bDirect, 50, 1.f);
	EXPECT_EQ(MaxHeight, -7.f);
	EXPECT_EQ(Projected, 499.5f);
	// The level target's low solution: half the arcsine of g d / v^2.
	float ApexRange = 0.f;
	float FlyTime = 0.f;
	Projected = 0.f;
	const float Low = UBallistics::FindAngleToFire(World, 0.f, 1000.f, 500.f, MaxHeight, ApexRange, FlyTime, Projected, bDirect, 50, 1.f);
	// Half the arcsine of 0.49 is about 0.256 radians. The tolerance of 0.005 is half the final
	// bracket.
	EXPECT_NEAR(Low, 0.5f * FMath::Asin(500.f * 980.f / 1e6f), 5e-3f);
	// Near this angle the range changes by about 1780 units per radian, so an error of 0.005 moves
	// it by about 9, which the tolerance of 10 allows.
	EXPECT_NEAR(Projected, 500.f, 10.f);
}

TEST_F(FBallisticsTest, ArcPointsAreEvenInTimeAndEndAtTheFirstHit)
{
	const FVector Start(0.f, 5000.f, 0.f);
	struct FCase
	{
		const char* Name;
		const UObject* Context;
		float GravityZ;
		float ExpectedGravity;
	};
	// A GravityZ of 0 stands for the world's gravity, and -980 is used when there is no world to
	// ask.
	const FCase Cases[] = {
		{"the world's gravity", World, 0.f, -980.f},
		{"without a world", nullptr, 0.f, -980.f},
		{"its own gravity", World, -100.f, -100.f},
	};
	for (const FCase& Case : Cases)
	{
		// One point is already in the array: the arc must follow it, which is why the checks start
		// at index 1.
		TArray<FVector> Points = {FVector(1.f)};
		FHitResult Hit;
		UBallistics::GetPointsAlongArc(Case.Context, Start, FVector(100.f, 0.f, 50.f), Points, Hit, 5, false, 2.f, ECC_Visibility, Case.GravityZ);
		ASSERT_EQ(Points.Num(), 6) << Case.Name << ": appended";
		EXPECT_EQ(Points[1], Start) << Case.Name;
		for (int32 Index = 1; Index < 5; ++Index)
		{
			// Five points over 2 seconds leave four intervals of 0.5. At Index 2 the time is 1, so
			// with the world's gravity the point is 100 along and 50 - 490 = -440 high.
			const float T = 0.5f * Index;
			EXPECT_TRUE(Points[Index + 1].Equals(Start + FVector(100.f * T, 0.f, 50.f * T + 0.5f * Case.ExpectedGravity * T * T), 1e-3f)) << Case.Name << " at " << T;
		}
		EXPECT_FALSE(Hit.bBlockingHit) << Case.Name;
	}
	TArray<FVector> Single;
	FHitResult Hit;
	// A single point leaves no interval to divide the time into, and the result is the start alone
	// even with tracing on.
	UBallistics::GetPointsAlongArc(World, Start, FVector(100.f, 0.f, 0.f), Single, Hit, 1, true, 2.f, ECC_Visibility, 0.f);
	EXPECT_EQ(Single, TArray<FVector>({Start}));

	// Traced: towards the wall (face at 5950) and straight up into the ceiling (face at 450).
	TArray<FVector> ToWall;
	// The face is 950 away at speed 1000, so the flight is cut from 2 seconds to 0.95. The five
	// points are spread again over that shorter time, which puts the middle one at 5475.
	UBallistics::GetPointsAlongArc(World, FVector(5000.f, 5000.f, 0.f), FVector(1000.f, 0.f, 500.f), ToWall, Hit, 5, true, 2.f, ECC_Visibility, 0.f);
	ASSERT_EQ(ToWall.Num(), 5);
	EXPECT_EQ(Hit.GetActor(), Named(TEXT("Wall")));
	EXPECT_NEAR(ToWall.Last().X, 5950.f, 0.5f) << "the last point at the hit's time";
	EXPECT_NEAR(ToWall[2].X, 5000.f + 950.f * 0.5f, 0.5f);

	TArray<FVector> Up;
	FHitResult CeilingHit;
	UBallistics::GetPointsAlongArc(World, Start, FVector(0.f, 0.f, 1000.f), Up, CeilingHit, 5, true, 2.f, ECC_Visibility, 0.f);
	ASSERT_EQ(Up.Num(), 5);
	EXPECT_EQ(CeilingHit.GetActor(), Named(TEXT("Ceiling")));
	// The chord from t 0.5 (Z 377.5) to t 1 (Z 510) meets Z 450 at its fraction 0.547.
	const float HitTime = 0.5f + 0.5f * (450.f - 377.5f) / 132.5f;
	EXPECT_NEAR(Up.Last().Z, Start.Z + 1000.f * HitTime - 490.f * HitTime * HitTime, 0.5f) << "a vertical shot has no X to time its hit by";
}
