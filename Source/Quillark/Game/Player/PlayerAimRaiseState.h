#pragma once

#include "CoreMinimal.h"

// The raise of the player character's selected gun.
struct FPlayerAimRaiseState
{
	// A shot waits for the raise; how far the gun is raised (0 to 1); seconds it stays raised
	// without a reason; something wants it raised this frame.
	bool bQueuedShot = false;
	float Progress = 0.f;
	float HoldTimeRemaining = 0.f;
	bool bRequested = false;
};
