#pragma once

#include "CoreMinimal.h"

// The player character's stuck check and run-flow flags.
struct FPlayerFlowState
{
	// Seconds left before a character that has stopped moving is respawned; where its root was
	// when it last moved.
	float StuckCountdown = 2.f;
	FVector PreviousRootLocation = FVector::ZeroVector;
	bool bPlayerFrozen = false;
	bool bWaitingForLevelGen = false;
	bool bWaitingDisabledMovement = false;
	bool bFirstPersonReturn = false;
	// The server asked the health component for invulnerability for the first-person stay.
	bool bFirstPersonInvulnerable = false;
	bool bIsDying = false;
};
