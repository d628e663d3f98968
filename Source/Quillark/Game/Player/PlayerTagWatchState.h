#pragma once

#include "CoreMinimal.h"

// The environment tags the player character had at its last watch, so that only changes are announced.
struct FPlayerTagWatchState
{
	bool bHazard = false;
	bool bSandstorm = false;
	bool bUnderwater = false;
	bool bDashDebuff = false;
};
