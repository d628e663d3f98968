/*
 * Checks the two random sources: FRandomStream, where each object carries its own seed, and the
 * FMath generator, whose one seed is shared by Rand, FRand, RandHelper, RandRange and VRandCone.
 * Most checks seed a source and compare its draws with fixed numbers or with a second run from the
 * same seed. Both the values and the number of draws used matter, since an extra draw shifts
 * everything after it.
 */
#include "CoreMinimal.h"
#include "Math/RandomStream.h"
#include "Math/RotationMatrix.h"

#include <gtest/gtest.h>

// Expected values were computed outside the engine from the stream's formula:
// seed = seed * 196314165 + 907633515 (mod 2^32), fraction = float(0x3F800000 | seed >> 9) - 1.

TEST(RandomStreamTests, SequenceAndFractionMatchTheFormula)
{
	struct FCase
	{
		int32 Seed;
		uint32 Seeds[4];
		float Fractions[4];
	};
	const FCase Cases[] = {
		{0, {0x3619636bu, 0x9d6f2492u, 0xf50d3da5u, 0xf6ff3a94u}, {0.2113248109817505f, 0.6149771213531494f, 0.957233190536499f, 0.9648319482803345f}},
		{1, {0x41cce7a0u, 0x51d3d78bu, 0x1149af32u, 0x6ea670c5u}, {0.25703275203704834f, 0.31963860988616943f, 0.06753051280975342f, 0.43222713470458984f}},
		{12345, {0x79dbc338u, 0xa969ae03u, 0x93ccf60au, 0xf5637b7du}, {0.4760094881057739f, 0.6617687940597534f, 0.5773462057113647f, 0.9585491418838501f}},
		{-1, {0x2a65df36u, 0xe90a7199u, 0xd8d0cc18u, 0x7f580463u}, {0.16561686992645264f, 0.9103155136108398f, 0.8469359874725342f, 0.4974367618560791f}},
	};
	for (const FCase& Case : Cases)
	{
		// Drawing works on a const stream, so the current seed moves even though the object is
		// const.
		const FRandomStream Fractions(Case.Seed);
		FRandomStream Integers(Case.Seed);
		for (int32 I = 0; I < 4; ++I)
		{
			// Exact comparison is intended. From seed 0 the first step gives 907633515
			// (0x3619636b); its top 23 bits are 1772721, and 1772721 / 2^23 = 0.21132.
			EXPECT_EQ(Fractions.GetFraction(), Case.Fractions[I]) << "seed " << Case.Seed << " draw " << I;
			EXPECT_EQ((uint32)Fractions.GetCurrentSeed(), Case.Seeds[I]);
			// GetUnsignedInt returns the stepped seed itself and uses one step like GetFraction,
			// which keeps both streams level.
			EXPECT_EQ(Integers.GetUnsignedInt(), Case.Seeds[I]);
		}
		EXPECT_EQ(Fractions.GetInitialSeed(), Case.Seed);
	}
}

TEST(RandomStreamTests, IntegerHelpersTruncateTheFraction)
{
	const FRandomStream Digits(12345);
	// These follow from the fractions listed above for seed 12345: 0.476, 0.662, 0.577 and 0.959
	// times 10 truncate to 4, 6, 5 and 9.
	const int32 ExpectedDigits[] = {4, 6, 5, 9, 0, 5, 6, 5};
	for (int32 Expected : ExpectedDigits)
	{
		EXPECT_EQ(Digits.RandRange(0, 9), Expected);
	}

	const FRandomStream Signed(7);
	const int32 ExpectedSigned[] = {0, 1, 3, -3, -4, -4, 5, -3};
	for (int32 Expected : ExpectedSigned)
	{
		EXPECT_EQ(Signed.RandRange(-5, 5), Expected);
	}

	// A non-positive range draws nothing.
	const FRandomStream Empty(42);
	EXPECT_EQ(Empty.RandHelper(0), 0);
	EXPECT_EQ(Empty.RandHelper(-3), 0);
	EXPECT_EQ(Empty.GetCurrentSeed(), 42);
}

TEST(RandomStreamTests, RandRangeSpansEveryWidthOfInt32)
{
	struct FCase
	{
		int32 Min;
		int32 Max;
	};
	// Up to a span of 2^31 - 1 the old 32-bit span worked: those ranges keep their draws.
	const FCase Cases[] = {
		{0, 0}, {0, 1}, {-5, 5}, {7, 1000}, {-1000000, 1000000}, {0, MAX_int32 - 1}, {MIN_int32, -2}, {-1073741824, 1073741822},
		{0, MAX_int32}, {-1, MAX_int32}, {MIN_int32, 0}, {MIN_int32, MAX_int32}, {-2, 2147483600},
	};
	for (const FCase& Case : Cases)
	{
		// Widened before subtracting: the full int32 range spans 2^32, which does not fit in 32
		// bits. {0, MAX_int32 - 1} spans exactly 2^31 - 1, the last width that goes through
		// RandHelper, and {0, MAX_int32} is one wider.
		const int64 Span = static_cast<int64>(Case.Max) - Case.Min + 1;
		for (const int32 Seed : {0, 1, 12345, -1, 2024})
		{
			const FRandomStream Stream(Seed);
			const FRandomStream Reference(Seed);
			for (int32 Draw = 0; Draw < 64; ++Draw)
			{
				const int32 Value = Stream.RandRange(Case.Min, Case.Max);
				// The reference repeats the rule by hand. For the full range a fraction of 0.5
				// gives an offset of 2147483648, and adding MIN_int32 lands on 0.
				const int64 Expected = Span <= MAX_int32 ? Case.Min + Reference.RandHelper(static_cast<int32>(Span))
														 : Case.Min + static_cast<int64>(Reference.GetFraction() * static_cast<float>(Span));
				ASSERT_EQ(Value, Expected) << Case.Min << ".." << Case.Max << " seed " << Seed << " draw " << Draw;
				ASSERT_GE(Value, Case.Min);
				ASSERT_LE(Value, Case.Max);
			}
			// Equal seeds show that RandRange used as many draws as the reference.
			EXPECT_EQ(Stream.GetCurrentSeed(), Reference.GetCurrentSeed());
		}
	}

	// The whole of int32 reaches both halves; a reversed range gives its minimum and draws nothing.
	const FRandomStream Whole(99);
	bool bNegative = false, bPositive = false;
	for (int32 Draw = 0; Draw < 100; ++Draw)
	{
		const int32 Value = Whole.RandRange(MIN_int32, MAX_int32);
		bNegative |= Value < 0;
		bPositive |= Value > 0;
	}
	EXPECT_TRUE(bNegative && bPositive);
	const FRandomStream Reversed(42);
	// The span here is -4294967294, which 32-bit arithmetic would wrap to 2 and so mistake for a
	// valid range.
	EXPECT_EQ(Reversed.RandRange(MAX_int32, MIN_int32), MAX_int32);
	EXPECT_EQ(Reversed.RandRange(5, 4), 5);
	EXPECT_EQ(Reversed.GetCurrentSeed(), 42);
}

TEST(RandomStreamTests, ResetRepeatsAndInitializeRestarts)
{
	FRandomStream Stream(99);
	const float First = Stream.GetFraction();
	const float Second = Stream.GetFraction();
	// Reset goes back to the initial seed, while Initialize below also replaces that seed.
	Stream.Reset();
	EXPECT_EQ(Stream.GetCurrentSeed(), 99);
	EXPECT_EQ(Stream.GetFraction(), First);
	EXPECT_EQ(Stream.GetFraction(), Second);

	Stream.Initialize(0);
	EXPECT_EQ(Stream.GetInitialSeed(), 0);
	EXPECT_EQ(Stream.GetFraction(), 0.2113248109817505f);
	// After one draw from seed 0 the product is 0, so the current seed is just the added constant.
	EXPECT_EQ(Stream.ToString(), FString(TEXT("FRandomStream(InitialSeed=0, Seed=907633515)")));
}

TEST(RandomStreamTests, DrawsStayInRange)
{
	const FRandomStream Stream(2024);
	for (int32 I = 0; I < 10000; ++I)
	{
		const float Fraction = Stream.GetFraction();
		ASSERT_GE(Fraction, 0.f);
		// The upper end is excluded: the largest fraction is 1 - 2^-23.
		ASSERT_LT(Fraction, 1.f);
		const int32 Value = Stream.RandRange(3, 5);
		ASSERT_GE(Value, 3);
		ASSERT_LE(Value, 5);
		const float Ranged = Stream.FRandRange(-2.f, 2.f);
		ASSERT_GE(Ranged, -2.f);
		ASSERT_LT(Ranged, 2.f);
	}
	for (int32 I = 0; I < 100; ++I)
	{
		EXPECT_NEAR(Stream.GetUnitVector().Size(), 1.f, 1e-4f);
	}
}

TEST(GlobalRandTests, FifteenBitGeneratorWithBothEnds)
{
	// The classic C runtime sequence.
	FMath::RandInit(1);
	const int32 FromOne[] = {41, 18467, 6334, 26500, 19169};
	for (int32 Expected : FromOne)
	{
		EXPECT_EQ(FMath::Rand(), Expected);
	}
	FMath::RandInit(42);
	const int32 FromFortyTwo[] = {175, 400, 17869, 30056, 16083};
	for (int32 Expected : FromFortyTwo)
	{
		EXPECT_EQ(FMath::Rand(), Expected);
	}

	// Seeds whose next draw is the top and the bottom of the range.
	FMath::RandInit(30091);
	EXPECT_EQ(FMath::Rand(), 32767);
	FMath::RandInit(30091);
	// Unlike the stream's fraction, FRand can return exactly 1.
	EXPECT_EQ(FMath::FRand(), 1.0f);
	FMath::RandInit(30091);
	// A fraction of 1 times 10 would give 10, outside 0 to 9, so the result has to be held at 9.
	EXPECT_EQ(FMath::RandHelper(10), 9);
	FMath::RandInit(20057);
	EXPECT_EQ(FMath::Rand(), 0);

	FMath::RandInit(7);
	for (int32 I = 0; I < 100000; ++I)
	{
		const int32 Value = FMath::Rand();
		ASSERT_GE(Value, 0);
		ASSERT_LE(Value, 32767);
	}
}

TEST(GlobalRandTests, RangesIncludeBothEnds)
{
	FMath::RandInit(3);
	bool bSawMin = false, bSawMax = false;
	for (int32 I = 0; I < 2000; ++I)
	{
		const int32 Value = FMath::RandRange(-2, 2);
		ASSERT_GE(Value, -2);
		ASSERT_LE(Value, 2);
		bSawMin |= Value == -2;
		bSawMax |= Value == 2;
	}
	EXPECT_TRUE(bSawMin);
	EXPECT_TRUE(bSawMax);
}

TEST(GlobalRandTests, TheWholeOfInt32IsARange)
{
	// Seeds whose next draw is the top and the bottom of the generator.
	FMath::RandInit(30091);
	EXPECT_EQ(FMath::RandRange(MIN_int32, MAX_int32), MAX_int32);
	FMath::RandInit(20057);
	EXPECT_EQ(FMath::RandRange(MIN_int32, MAX_int32), MIN_int32);
	FMath::RandInit(30091);
	EXPECT_EQ(FMath::RandRange(0, MAX_int32), MAX_int32);
	FMath::RandInit(30091);
	// The same top draw gives 1 * 11 = 11, and -5 + 11 would be 6; the result must stop at 5.
	EXPECT_EQ(FMath::RandRange(-5, 5), 5) << "narrow ranges draw as before";
}

TEST(GlobalRandTests, ConeDrawsTwoFractionsInOrderAndStaysInsideTheCone)
{
	const FVector Dir = FVector(1.f, 2.f, 0.5f).GetSafeNormal();
	const float HalfAngle = FMath::DegreesToRadians(20.f);

	// The azimuth takes the first draw, the polar angle the second; the third is untouched.
	FMath::RandInit(1234);
	// Records the next three draws, then reseeds so that VRandCone meets the same ones.
	const float U = FMath::FRand();
	const float V = FMath::FRand();
	const int32 Third = FMath::Rand();
	FMath::RandInit(1234);
	const FVector Drawn = FMath::VRandCone(Dir, HalfAngle);
	EXPECT_EQ(FMath::Rand(), Third);

	// The polar angle is folded into the cone by the remainder: 50 degrees with a half angle of 20
	// becomes 10.
	const float Phi = FMath::Fmod(FMath::Acos(2.f * V - 1.f), HalfAngle);
	const FMatrix DirMat = FRotationMatrix(Dir.Rotation());
	// Tilts away from Dir first and spins around it second. In the other order the spin would turn
	// Dir around itself and change nothing.
	FVector Expected = Dir.RotateAngleAxis(FMath::RadiansToDegrees(Phi), DirMat.GetScaledAxis(EAxis::Y));
	Expected = Expected.RotateAngleAxis(FMath::RadiansToDegrees(2.f * PI * U), DirMat.GetScaledAxis(EAxis::X)).GetSafeNormal();
	EXPECT_NEAR(Drawn.X, Expected.X, 1e-5f);
	EXPECT_NEAR(Drawn.Y, Expected.Y, 1e-5f);
	EXPECT_NEAR(Drawn.Z, Expected.Z, 1e-5f);

	FMath::RandInit(99);
	for (int32 I = 0; I < 2000; ++I)
	{
		const FVector Each = FMath::VRandCone(Dir, HalfAngle);
		ASSERT_NEAR(Each.Size(), 1.f, 1e-4f);
		// Rounding can push the dot product of two unit vectors just past 1, where Acos has no
		// result, so it is clamped.
		ASSERT_LE(FMath::Acos(FMath::Clamp(Each | Dir, -1.f, 1.f)), HalfAngle + 1e-3f);
	}

	// No cone: the direction itself, and nothing drawn.
	FMath::RandInit(1234);
	// The input need not have unit length: three times Dir still comes back as Dir.
	EXPECT_TRUE(FMath::VRandCone(Dir * 3.f, 0.f).Equals(Dir, 1e-6f));
	EXPECT_EQ(FMath::FRand(), U);
}
