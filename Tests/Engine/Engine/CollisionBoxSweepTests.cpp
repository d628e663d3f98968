/*
 * Runs a table of box pairs through SweepBoxAgainstBox and compares each answer with values worked
 * out from the boxes' half sizes. The hit flag is checked first, and time, normal and point only
 * where a hit is expected.
 */
#include "CoreMinimal.h"
#include "Private/CollisionBoxSweep.h"

#include <gtest/gtest.h>

// A box moving by 200 along a line meets a box at rest: the first contact's time, the resting
// box's normal there and a contact point, for faces, a leading corner and crossing edges; no hit
// beside, behind or short of it.
TEST(CollisionBoxSweepTest, TheFirstContactOfTwoBoxes)
{
	const float Root2 = FMath::Sqrt(2.f);
	// An eighth of a turn about the up axis: a cube of half size 10 then leads with an upright
	// edge and reaches 10 * Root2, about 14.14, along X and Y.
	const FQuat Eighth(FVector::UpVector, PI / 4.f);
	struct FCase
	{
		const char* Name;
		FVector Extent;
		FQuat Rotation;
		FVector Start;
		FVector Delta;
		FVector RestingExtent;
		FQuat RestingRotation;
		FVector RestingCentre;
		bool bHit;
		// A fraction of Delta, not a distance: a gap of 90 closed by a move of 200 gives 0.45.
		float Time;
		FVector Normal;
		FVector Point;
	};
	const FVector Cube(10.f);
	// For the crossed edges, both boxes reach 14.14 towards each other over 120 between centres,
	// so the gap is 91.72, the time about 0.459 and the point at x = 105.86. The near misses are
	// narrow: the unturned cube ends at y = 101 beside a wall ending at 100, the turned one at
	// 100.86.
	const FCase Cases[] = {
		{"down onto a floor", Cube, FQuat::Identity, FVector(0.f, 0.f, 100.f), FVector(0.f, 0.f, -200.f), FVector(100.f, 100.f, 10.f), FQuat::Identity,
			FVector(0.f, 0.f, -10.f), true, 0.45f, FVector(0.f, 0.f, 1.f), FVector(0.f, 0.f, 0.f)},
		{"turned, down onto a floor", Cube, Eighth, FVector(5.f, 0.f, 100.f), FVector(0.f, 0.f, -200.f), FVector(100.f, 100.f, 10.f), FQuat::Identity,
			FVector(0.f, 0.f, -10.f), true, 0.45f, FVector(0.f, 0.f, 1.f), FVector(5.f, 0.f, 0.f)},
		{"a corner into a wall", Cube, Eighth, FVector::ZeroVector, FVector(200.f, 0.f, 0.f), FVector(10.f, 100.f, 100.f), FQuat::Identity,
			FVector(110.f, 0.f, 0.f), true, (100.f - 10.f * Root2) / 200.f, FVector(-1.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f)},
		{"an upright edge across a lying one", Cube, Eighth, FVector::ZeroVector, FVector(200.f, 0.f, 0.f), FVector(10.f, 100.f, 10.f),
			FQuat(FVector::RightVector, PI / 4.f), FVector(120.f, 0.f, 0.f), true, (120.f - 20.f * Root2) / 200.f, FVector(-1.f, 0.f, 0.f),
			FVector(120.f - 10.f * Root2, 0.f, 0.f)},
		{"already touching", Cube, FQuat::Identity, FVector(0.f, 0.f, 10.f), FVector(0.f, 0.f, -200.f), FVector(100.f, 100.f, 10.f), FQuat::Identity,
			FVector(0.f, 0.f, -10.f), true, 0.f, FVector(0.f, 0.f, 1.f), FVector(0.f, 0.f, 0.f)},
		{"beside it", Cube, FQuat::Identity, FVector(0.f, 111.f, 0.f), FVector(200.f, 0.f, 0.f), FVector(10.f, 100.f, 100.f), FQuat::Identity,
			FVector(110.f, 0.f, 0.f), false, 0.f, FVector::ZeroVector, FVector::ZeroVector},
		{"turned, its corner passing beside it", Cube, Eighth, FVector(0.f, 115.f, 0.f), FVector(200.f, 0.f, 0.f), FVector(10.f, 100.f, 100.f), FQuat::Identity,
			FVector(110.f, 0.f, 0.f), false, 0.f, FVector::ZeroVector, FVector::ZeroVector},
		{"moving away", Cube, FQuat::Identity, FVector::ZeroVector, FVector(-200.f, 0.f, 0.f), FVector(10.f, 100.f, 100.f), FQuat::Identity,
			FVector(110.f, 0.f, 0.f), false, 0.f, FVector::ZeroVector, FVector::ZeroVector},
		{"stopping short", Cube, FQuat::Identity, FVector::ZeroVector, FVector(50.f, 0.f, 0.f), FVector(10.f, 100.f, 100.f), FQuat::Identity,
			FVector(110.f, 0.f, 0.f), false, 0.f, FVector::ZeroVector, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		FCollisionBoxSweepHit Hit;
		const bool bHit = SweepBoxAgainstBox(Case.Extent, Case.Rotation, Case.Start, Case.Delta, Case.RestingExtent, Case.RestingRotation, Case.RestingCentre, Hit);
		// A wrong flag ends the whole test here, so later cases do not run.
		ASSERT_EQ(bHit, Case.bHit) << Case.Name;
		if (!bHit)
		{
			// The zeros in the rows without a hit are never compared.
			continue;
		}
		// Within 1e-4 of a 200 move, which is 0.02 units of travel.
		EXPECT_NEAR(Hit.Time, Case.Time, 1e-4f) << Case.Name;
		EXPECT_TRUE(Hit.Normal.Equals(Case.Normal, 1e-4f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Hit.Normal.ToString());
		EXPECT_TRUE(Hit.Point.Equals(Case.Point, 1e-2f)) << Case.Name << ": " << TCHAR_TO_UTF8(*Hit.Point.ToString());
	}
}
