#pragma once

#include "CoreMinimal.h"

// What the player character keeps of its look and move sticks between frames.
struct FPlayerStickState
{
	// The user's axis-helper strengths for looking and for focus-aiming.
	float LookAxisHelper = 1.f;
	float AimAxisHelper = 1.f;
	// Look: this frame's (inner, outer) dead zones and the speed of the last frame, for the ramp.
	FVector2D LookDeadZones = FVector2D::ZeroVector;
	float SmoothedAimSpeed = 0.f;
	// Move: the dead zones, the raw (right, forward) axes, the deflection and the shaped input.
	FVector2D MoveDeadZones = FVector2D(0.15f, 0.98f);
	FVector2D MoveInputRaw = FVector2D::ZeroVector;
	float MoveDeflection = 0.f;
	FVector2D MoveInputScaled = FVector2D::ZeroVector;
	// The move stick's double tap: armed by the same direction again within the threshold.
	bool bMoveDoublePressArmed = false;
	double LastMovePressTime = 0.0;
	FVector LastMoveInput = FVector::ZeroVector;
};
