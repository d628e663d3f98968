#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Vector.h"

/**
 * A seeded stream of pseudo-random numbers, the same on every machine.
 * A step is Seed = Seed * 196314165 + 907633515 (mod 2^32); the fraction is the float with the
 * exponent of 1.0 and the top 23 bits of the new seed as mantissa, minus 1.0, so it lies in [0, 1).
 */
struct CORE_API FRandomStream
{
	FRandomStream() = default;
	explicit FRandomStream(int32 InSeed) { Initialize(InSeed); }

	void Initialize(int32 InSeed) { InitialSeed = InSeed; Seed = InSeed; }
	/** Back to the initial seed, so the sequence repeats. */
	void Reset() const { Seed = InitialSeed; }
	int32 GetInitialSeed() const { return InitialSeed; }
	int32 GetCurrentSeed() const { return Seed; }
	/** Re-initialises from the process-wide generator. */
	void GenerateNewSeed();

	float GetFraction() const;
	float FRand() const { return GetFraction(); }
	uint32 GetUnsignedInt() const;
	/** A uniformly distributed unit vector. */
	FVector GetUnitVector() const;
	FVector VRand() const { return GetUnitVector(); }
	FVector VRandCone(const FVector& Dir, float ConeHalfAngleRad) const;
	/** trunc(fraction * A) for A > 0, else 0. */
	int32 RandHelper(int32 A) const;
	/** Min + RandHelper(Max - Min + 1): both ends included. */
	int32 RandRange(int32 Min, int32 Max) const;
	float FRandRange(float Min, float Max) const { return Min + (Max - Min) * FRand(); }

	/** "FRandomStream(InitialSeed=%i, Seed=%u)" */
	FString ToString() const;

private:
	void MutateSeed() const { Seed = (int32)((uint32)Seed * 196314165u + 907633515u); }

	int32 InitialSeed = 0;
	mutable int32 Seed = 0;
};
