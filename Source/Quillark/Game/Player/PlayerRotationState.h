#pragma once

#include "CoreMinimal.h"

// The turn of the player character's body, kept on the machine that turns it (never replicated):
// a turn on the spot towards the aim, a hard turn towards the movement input, and the cap that
// keeps the body within reach of the aim.
struct FPlayerRotationState
{
	// A turn on the spot runs; true: towards a positive yaw delta.
	bool bTurnOnSpot = false;
	bool bTurnOnSpotCW = false;
	// A hard turn runs (it turns one way only); its target replaces the movement target.
	bool bHardTurning = false;
	bool bHardTurnTargetActive = false;
	bool bHardTurnCW = false;
	FRotator HardTurnTarget = FRotator::ZeroRotator;
	// Where the body was when the aim cap began pulling it, and for how long it has (-1: idle).
	FRotator AimCapStartRotation = FRotator::ZeroRotator;
	float AimCapTime = -1.f;
};
