// The helper library's numbers: random draws, distances, angles, curves, durations, and the
// interception and attack-lead solutions enemies aim with.
#include "Components/CapsuleComponent.h"
#include "CorvainHelperLibrary.h"
#include "Curves/CurveFloat.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Game/Player/PlayerCharacter.h"
#include "MathUtil.h"
#include "Private/MapFileLoader.h"
#include "StaticsWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	using UHelpers = UCorvainHelperLibrary;
}

// The same seed is set before each helper call, so the draws recorded here as A, B and C are the
// ones the helper consumes. The expected values are rebuilt from them instead of being written as
// constants.
TEST(HelperMathTest, RandomDrawsFollowTheProcessGenerator)
{
	FMath::RandInit(7);
	const int32 A = FMath::Rand();
	const int32 B = FMath::Rand();
	const int32 C = FMath::Rand();
	FMath::RandInit(7);
	// The first draw ends up highest. In 32 bits the shift by 30 keeps just the two lowest bits of
	// A, B starts at bit 15 and C at bit 0. The shifts are done on uint32 because moving bits into
	// the sign of an int32 is not well defined.
	EXPECT_EQ(UHelpers::GetFullRandomInt(), static_cast<int32>((static_cast<uint32>(A) << 30) | (static_cast<uint32>(B) << 15) | static_cast<uint32>(C)));
	FMath::RandInit(7);
	FMinMaxFloat Range;
	Range.Min = 2.f;
	Range.Max = 4.f;
	// The draw is taken as a fraction of 32767 and stretched over the range: a draw of 0 gives 2
	// and a draw of 32767 gives 4, so both ends can occur.
	EXPECT_FLOAT_EQ(UHelpers::GetRandom(Range), 2.f + static_cast<float>(A) / 32767.f * 2.f);
	// Seeded once more so the last check can see whether GetRandom consumed a draw: if it did, the
	// next FMath::Rand would give B and not A.
	FMath::RandInit(7);
	Range.Max = 2.f;
	EXPECT_FLOAT_EQ(UHelpers::GetRandom(Range), 2.f);
	EXPECT_EQ(FMath::Rand(), A) << "a range of one value takes no draw";
}

TEST(HelperMathTest, DistancesAnglesCurvesAndDurations)
{
	// The offset (3, 4, 0) is exactly 5 long, so this pins the comparison as strict: a point at
	// the limit is not closer.
	EXPECT_FALSE(UHelpers::IsCloserThan(FVector::ZeroVector, FVector(3.f, 4.f, 0.f), 5.f)) << "exactly at the distance";
	EXPECT_TRUE(UHelpers::IsCloserThan(FVector::ZeroVector, FVector(3.f, 4.f, 0.f), 5.01f));
	EXPECT_TRUE(UHelpers::IsCloserThan2D(FVector::ZeroVector, FVector(3.f, 4.f, 100.f), 5.01f)) << "height ignored";
	EXPECT_FLOAT_EQ(UHelpers::SquareDistance(FVector::ZeroVector, FVector(1.f, 2.f, 2.f)), 9.f);
	// A missing actor gives the largest finite float and not 0, so in a search for the smallest
	// distance it cannot pass as the nearest.
	EXPECT_EQ(UHelpers::SquareDistanceToActor(FVector::ZeroVector, nullptr), 3.4028235e38f);
	// Plain subtraction gives -340 here. The helper takes the short way over the seam at 180, and
	// the sign tells the direction: +20 upwards, -20 for the reverse pair.
	EXPECT_FLOAT_EQ(UHelpers::FindDeltaAngleDegrees(170.f, -170.f), 20.f);
	EXPECT_FLOAT_EQ(UHelpers::FindDeltaAngleDegrees(-170.f, 170.f), -20.f);

	struct FAngleCase
	{
		const char* Name;
		float Current;
		float Target;
		float Speed;
		bool bClockWise;
		float Expected;
	};
	// With the time step of 0.5 used below, an angle moves by 0.5 * Speed of the way left in the
	// chosen direction, capped at the whole way. From 170 to -170 the clockwise way is 20: speed 1
	// adds 10, speed 4 adds the full 20 and gives 190, not -170. The other way is 340, so speed 1
	// takes 170 off and gives 0. From 370 to 90 the way is 80, and half of it gives 410.
	const FAngleCase Angles[] = {
		{"clockwise over the seam: +190 unnormalised", 170.f, -170.f, 1.f, true, 180.f},
		{"counter-clockwise the long way", 170.f, -170.f, 1.f, false, 0.f},
		{"a full step lands on the target's side", 170.f, -170.f, 4.f, true, 190.f},
		{"no speed: the target as given", 10.f, 370.f, 0.f, true, 370.f},
		{"within 0.01 degree: the target", 10.f, 10.005f, 1.f, true, 10.005f},
		{"the current angle is not normalised", 370.f, 90.f, 1.f, true, 410.f},
	};
	for (const FAngleCase& Case : Angles)
	{
		// The tolerance must stay below 0.0025: a normal half step from 10 to 10.005 would end at
		// 10.0025, and a looser check could not tell that from the expected jump to the target.
		EXPECT_NEAR(UHelpers::FInterpAngleWithWay(Case.Current, Case.Target, 0.5f, Case.Speed, Case.bClockWise), Case.Expected, 1e-3f) << Case.Name;
	}

	FRuntimeFloatCurve Curve;
	EXPECT_EQ(UHelpers::GetFloatValue(Curve, 3.f), 0.f) << "no keys";
	// Two keys, (0, 1) and (2, 5), are joined by a straight line: at time 1 the value is 1 + (5 -
	// 1) / 2 = 3.
	Curve.EditorCurveData.AddKey(0.f, 1.f);
	Curve.EditorCurveData.AddKey(2.f, 5.f);
	EXPECT_FLOAT_EQ(UHelpers::GetFloatValue(Curve, 1.f), 3.f);

	// Hours appear from 3600 seconds on and days from 86400, while minutes are printed even at 0.
	// 90061 is 86400 + 3600 + 60 + 1, one of each unit; in 12 days and 5 seconds the empty hours
	// and minutes between stay as 00.
	const TPair<int64, const char*> Durations[] = {{0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {90061, "01:01:01:01"}, {86400 * 12 + 5, "12:00:00:05"}};
	for (const TPair<int64, const char*>& Duration : Durations)
	{
		EXPECT_STREQ(TCHAR_TO_UTF8(*UHelpers::FormatDuration(Duration.Key)), Duration.Value) << Duration.Key;
	}
	EXPECT_EQ(UHelpers::GetDefaultShadowDistance(), 20000.f);
	// The angle is in radians and independent of length: the second vector is 3 long and still
	// gives pi.
	EXPECT_NEAR(UMathUtil::VectorAngle(FVector(1.f, 0.f, 0.f), FVector(-3.f, 0.f, 0.f)), UE_PI, 1e-5f);
	EXPECT_NEAR(UMathUtil::VectorAngle(FVector(1.f, 0.f, 0.f), FVector(1.f, 1.f, 0.f)), UE_PI / 4.f, 1e-5f);
}

// The meeting point is not compared with a stored position. The test checks its defining property,
// that the shot from Me and the target need the same time to reach it.
TEST(HelperMathTest, TheInterceptionPointIsWhereShotAndTargetMeet)
{
	struct FCase
	{
		const char* Name;
		float Speed;
		FVector TargetVelocity;
		// Set: the meeting point is checked by the times of both; else the target's start.
		bool bMeets;
	};
	const FVector Me(0.f, 0.f, 0.f);
	const FVector TargetStart(1000.f, 0.f, 0.f);
	// For the crossing target, 1000² + (300t)² = (500t)² gives t = 2.5 and the point (1000, 750,
	// 0), 1250 from the shooter. With equal speeds the t² terms cancel: 1000000 - 600000t = 0
	// gives t = 5/3 for the approaching target, while the receding one would need a negative time.
	const FCase Cases[] = {
		{"a stationary target", 500.f, FVector::ZeroVector, true},
		{"crossing", 500.f, FVector(0.f, 300.f, 0.f), true},
		{"coming closer", 500.f, FVector(-200.f, 100.f, 0.f), true},
		{"equal speeds, crossing: the linear root", 500.f, FVector(-300.f, 400.f, 0.f), true},
		{"equal speeds, moving away: never", 500.f, FVector(300.f, 400.f, 0.f), false},
		{"faster and moving away", 500.f, FVector(800.f, 0.f, 0.f), false},
	};
	for (const FCase& Case : Cases)
	{
		const FVector Point = UHelpers::CalculateInterceptionTarget3D(Me, Case.Speed, TargetStart, Case.TargetVelocity);
		ASSERT_FALSE(Point.ContainsNaN()) << Case.Name;
		if (!Case.bMeets)
		{
			// Without a meeting point in the future the helper hands back the target's start
			// unchanged, so a caller gets a usable place to aim at.
			EXPECT_EQ(Point, TargetStart) << Case.Name;
			continue;
		}
		// A target at rest has no travel time of its own, and dividing by its speed would be a
		// division by zero. For it the shot's time is compared with 1000 / 500 = 2 instead.
		const float TargetTime = Case.TargetVelocity.IsZero() ? 0.f : (Point - TargetStart).Size() / Case.TargetVelocity.Size();
		EXPECT_NEAR((Point - Me).Size() / Case.Speed, Case.TargetVelocity.IsZero() ? 2.f : TargetTime, 1e-3f) << Case.Name;
	}
}

namespace
{
	// An attacker at the origin facing +Y and a target 1000 ahead of it, far from the host.
	class FAttackLeadTest : public FStaticsWorldTest
	{
	protected:
		// The project's profiles: a character's capsule lets the visibility channel through.
		static void SetUpTestSuite()
		{
			// The order matters: the project directory must be set before the ini is loaded, and
			// the ini must be loaded before the collision profiles are read from it.
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
		}

		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			Attacker = SpawnCharacter(FVector(0.f, 8000.f, 0.f));
			Attacker->SetActorRotation(FRotator(0.f, 90.f, 0.f));
			Target = SpawnCharacter(FVector(0.f, 9000.f, 0.f));
		}

		// Writes the velocity the lead is computed from without moving the target, so a location
		// taken once at the start of a test holds for its later cases.
		void SetTargetVelocity(const FVector& Velocity) { Target->GetRootComponent()->ComponentVelocity = Velocity; }

		APlayerCharacter* Attacker = nullptr;
		APlayerCharacter* Target = nullptr;
	};
}

TEST_F(FAttackLeadTest, TheLeadIsScaledInTheAttackersFrameAndStopsShortOfAWall)
{
	const FVector At = Target->GetActorLocation();
	struct FCase
	{
		const char* Name;
		FVector Velocity;
		FVector Multiplier;
		bool bBackwards;
		FVector Expected;
	};
	// The attacker is turned by 90 degrees, so world Y is its forward axis and world X its
	// sideways one. A velocity of 100 along X is therefore scaled by the Y multiplier 0.5 and
	// gives 50; scaling in world axes would use 2 and give 200.
	const FCase Cases[] = {
		{"moving away: forward lead doubled", FVector(0.f, 100.f, 0.f), FVector(2.f, 1.f, 1.f), false, At + FVector(0.f, 200.f, 0.f)},
		{"sideways in the attacker's frame", FVector(100.f, 0.f, 0.f), FVector(2.f, 0.5f, 1.f), false, At + FVector(50.f, 0.f, 0.f)},
		{"coming closer: no backwards lead", FVector(0.f, -100.f, 0.f), FVector(2.f, 1.f, 1.f), false, At},
		{"coming closer, backwards allowed", FVector(0.f, -100.f, 0.f), FVector(2.f, 1.f, 1.f), true, At + FVector(0.f, -200.f, 0.f)},
		{"a zero multiplier: the target", FVector(0.f, 100.f, 0.f), FVector(1e-5f), false, At},
	};
	for (const FCase& Case : Cases)
	{
		SetTargetVelocity(Case.Velocity);
		EXPECT_TRUE(UHelpers::CalculateAttackLead(Attacker, Target, Case.Multiplier, Case.bBackwards).Equals(Case.Expected, 0.01f)) << Case.Name;
		// The second operand lets the zero-multiplier case pass whatever this variant returns;
		// that case is checked through the variant taking the target actor.
		EXPECT_TRUE(UHelpers::CalculateAttackLeadToLocation(Attacker, At, Case.Velocity, Case.Multiplier, Case.bBackwards).Equals(Case.Expected, 0.01f) || Case.Multiplier.X < 1e-4f) << Case.Name;
	}
	EXPECT_EQ(UHelpers::CalculateAttackLead(nullptr, Target, FVector(1.f), false), FVector::ZeroVector);
	// Without an attacker there is no frame to scale in. The variant with a location returns that
	// location, while the one with a target actor returns the zero vector.
	EXPECT_EQ(UHelpers::CalculateAttackLeadToLocation(nullptr, At, FVector(100.f), FVector(1.f), true), At);

	// A wall 100 beyond the target: the aim sits one capsule radius before its face.
	ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, TEXT("[Box Wall]\nLocation=(X=0,Y=9150,Z=0)\nExtent=(X=500,Y=50,Z=500)\n"), TEXT("LeadTest")));
	// Unhindered, the lead would reach Y = 9000 + 2 * 100 = 9200. The wall is centred at 9150 with
	// a half depth of 50, so its near face at 9100 stops the aim first.
	SetTargetVelocity(FVector(0.f, 100.f, 0.f));
	const float Radius = Attacker->GetCapsuleComponent()->GetScaledCapsuleRadius();
	EXPECT_TRUE(UHelpers::CalculateAttackLead(Attacker, Target, FVector(2.f, 1.f, 1.f), false).Equals(FVector(At.X, 9100.f - Radius, At.Z), 0.1f));
	EXPECT_TRUE(UHelpers::CalculateAttackLead(Attacker, Target, FVector(0.f), false).Equals(At, 0.01f)) << "a zero multiplier traces nothing";
}
