#pragma once

#include "CoreMinimal.h"

// The player character's own jump state, never replicated.
struct FPlayerJumpState
{
	// The raised short-jump gravity is in force; the old model's hold time before which a release
	// is not honoured; the velocity of the last landing.
	bool bShortJumpGravityActive = false;
	float StopTime = 0.f;
	FVector LandingVelocity = FVector::ZeroVector;
	// The status snapshot has reported the jump (or second jump) start.
	bool bStartReported = false;
	bool bDoubleJumpStartReported = false;
};
