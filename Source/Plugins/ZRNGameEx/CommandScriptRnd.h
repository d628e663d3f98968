#pragma once

#include "CoreMinimal.h"
#include "Math/RandomStream.h"

/*
 * A runner's random source: the engine's stream step (seed × 196314165 + 907633515), so that two
 * runners started from one seed draw the same values in the same order on every machine.
 */
struct ZRNGAMEEX_API FCommandScriptRnd
{
	FCommandScriptRnd() = default;
	explicit FCommandScriptRnd(uint32 Seed) { SetSeed(Seed); }

	void SetSeed(uint32 Seed) { Stream.Initialize(static_cast<int32>(Seed)); }
	uint32 GetSeed() const { return static_cast<uint32>(Stream.GetCurrentSeed()); }
	// Steps the seed; the next value in [0, 1).
	float GetFraction() { return Stream.GetFraction(); }

	// A turn of the X axis by a random angle between the two radii (degrees), around it at a
	// random bearing: two draws, the angle first.
	FQuat RndConeDir(float MinRadius, float MaxRadius);
	// A turn within the half-angles (degrees) across and up, with a random roll when asked: the
	// yaw is drawn first, then the pitch, then the roll.
	FQuat RndEllipseDir(float MaxHorizontalHalfAngle, float MaxVerticalHalfAngle, bool bAllowRoll);

private:
	FRandomStream Stream;
};
