#pragma once

#include "CoreTypes.h"
#include "Math/Matrix.h"
#include "Math/RotationMatrix.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

#include <cstring>

/**
 * A rotator's forward vector and its unrotation, remembered for the next call with the same
 * rotator: a view that many ask about in a frame (a player's camera, asked by every enemy that
 * tracks the player) keeps its rotator between the questions, and the sines behind both are
 * costly. "The same" is to the bit, so the answers are always Turn.Vector() and what
 * Turn.UnrotateVector() applies.
 */
struct FRotatorAxesCache
{
	struct FAxes
	{
		// Turn.Vector().
		FVector Forward = FVector::ZeroVector;
		// The transposed rotation matrix that Turn.UnrotateVector() builds.
		FMatrix Unrotation;

		// Turn.UnrotateVector(V), bit for bit.
		FVector Unrotate(const FVector& V) const { return Unrotation.TransformVector(V).ToVector(); }
	};

	const FAxes& Get(const FRotator& Turn)
	{
		if (!bHasTurn || std::memcmp(&Turn, &LastTurn, sizeof(FRotator)) != 0)
		{
			LastTurn = Turn;
			Axes.Forward = Turn.Vector();
			Axes.Unrotation = FRotationMatrix(Turn).GetTransposed();
			bHasTurn = true;
		}
		return Axes;
	}

private:
	FRotator LastTurn = FRotator::ZeroRotator;
	FAxes Axes;
	bool bHasTurn = false;
};
