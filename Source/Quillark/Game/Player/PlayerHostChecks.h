#pragma once

#include "CoreMinimal.h"

class APlayerCharacter;

// What the host takes of a co-op client's claims about its character, each answered from the
// host's own state of that character (its jump, its attributes, the teleports and hazards it gave).
struct FPlayerHostChecks
{
	// What keeps the fire trigger from wishing to fire, the pad's input aside; the host asks the same of a client's wish.
	static bool IsFiringBlocked(const APlayerCharacter& Player);
	// What keeps the character from jumping, movement and input aside; the host asks the same of a client's jump.
	static bool IsJumpBlockedByState(const APlayerCharacter& Player);
	// Whether the host takes Target for Player: finite, and for a remote client's character the
	// teleport the host's own logic issued last (consumed by the echo).
	static bool TakeServerNetTransform(APlayerCharacter& Player, const FTransform& Target);
	// A hazard of the host's holds the character, or is about to: the host's own state that lets a
	// client's move enter the hazard pull.
	static bool IsCaughtByHazard(const APlayerCharacter& Player);
	// The gravity scales a client's move record may carry, from the host's own jump state and
	// gravity attribute (a short jump lowers it only in the rise of a jump just started).
	static void GetGravityScaleRange(const APlayerCharacter& Player, float& OutMin, float& OutMax);
	// Why the host refuses a client's vault (null: it takes it): a live character, finite values,
	// a start where the host's copy is and a target within a vault's reach of it, free for the
	// capsule with ground under it, a height a vault can climb.
	static const TCHAR* RefuseLedgeVault(const APlayerCharacter& Player, const FVector& Start, const FVector& Target, float RotationYaw, float AnimationHeight,
		float RealizedVelZ);
};
