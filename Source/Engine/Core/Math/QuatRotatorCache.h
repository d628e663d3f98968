#pragma once

#include "CoreTypes.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"

#include <cstring>

/**
 * The rotator of a turn, remembered for the next call with the same turn: most things keep their
 * turn from one frame to the next, and the conversion is costly. "The same" is to the bit (a
 * signed zero turns a rotator's sign), so the answer is always Turn.Rotator().
 */
struct FQuatRotatorCache
{
	FRotator Get(const FQuat& Turn)
	{
		if (!bHasTurn || std::memcmp(&Turn, &LastTurn, sizeof(FQuat)) != 0)
		{
			LastTurn = Turn;
			LastRotator = Turn.Rotator();
			bHasTurn = true;
		}
		return LastRotator;
	}

private:
	FQuat LastTurn = FQuat::Identity;
	FRotator LastRotator = FRotator::ZeroRotator;
	bool bHasTurn = false;
};
