#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"

// The player character's own state of the predicted movement, kept beside the saved moves and never
// replicated: the montage hand-over, the copies that outlive a correction replay, the world offsets
// still to send and to apply, and what each movement step leaves for the rotation and floor queries.
struct FPlayerMoveHookState
{
	// The longest push one move may carry to the host; the melee weapon's pushes stay under it.
	static constexpr float MaxWorldOffsetPerMove = 500.f;
	// Seconds since the sprint started, or spent waiting for a held sprint to start.
	float SprintTime = 0.f;
	// Time since the wanted ground movement type changed (-1 right after), and how long it must hold.
	float GroundMovementTypeTimer = -1.f;
	float GroundMovementTypeDelay = 0.f;
	// The client-authoritative movement asked for by the controller; the movement settings decide.
	bool bClientAuthorityRequested = false;
	// A hit reaction started in the last move: the host drains its queue at that move.
	bool bHitReactionStarted = false;
	// The live sprint wish and hazard state, from before a replay until after it.
	bool bReplaySavedWantsToSprint = false;
	bool bReplaySavedAffectedByHazard = false;
	// Pushes still to go out with the next move, and still to move the character by.
	FVector PendingWorldOffsetToSend = FVector::ZeroVector;
	FVector PendingWorldOffsetToApply = FVector::ZeroVector;
	// An offset counts as a push once any component exceeds 1e-4; smaller ones add up until one does.
	static bool IsPush(const FVector& Offset)
	{
		return FMath::Abs(Offset.X) > 1e-4f || FMath::Abs(Offset.Y) > 1e-4f || FMath::Abs(Offset.Z) > 1e-4f;
	}
	// The MovementMode attribute at the last live step; a fall to 0 or below stops the movement.
	float LastMovementModeAttribute = 0.f;
	// Signed yaw, degrees in (-180, 180], from the movement's target rotation to the movement input.
	float TurnAngle = 0.f;
	// Distance to the floor below (-1: none within reach) and that floor's hit.
	float FloorDistance = -1.f;
	FHitResult FloorHitBelow;
};
