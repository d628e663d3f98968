#pragma once

#include "CoreMinimal.h"

class APlayerCharacter;
class UMotionWarpData;
class UPlayerAnimInstance;

// The player character's vault steps that need no place in its class: the warp that carries the
// mesh and the floor probes, each run by the tick (PlayerCharacterVault.cpp, PlayerCharacterFloorProbes.cpp).
struct QUILLARK_API FPlayerVaultSteps
{
	// Carries the mesh along the warp's points from Start to Target, where the capsule is at once;
	// the warp's length in seconds (0 without data or points).
	static float StartMotionWarp(APlayerCharacter& Player, UMotionWarpData* Data, const FVector& Start, const FVector& Target, const FRotator& RotationOffset,
		const FRotator& Rotation);
	static void UpdateMotionWarp(APlayerCharacter& Player, float DeltaSeconds);
	static void StopMotionWarp(APlayerCharacter& Player);
	// Plays the warp's montage as an effect montage of the player's animation: a short blend-in,
	// early ending by input after its "AllowBlendOut" notify. What Montage_Play returns.
	static float PlayWarpMontage(UPlayerAnimInstance& Anim, const UMotionWarpData& Data);
	// The vault without a warp holds the character's own movement.
	static void SetVaultMovementBlock(APlayerCharacter& Player, bool bBlocked);
	// The slopes under the character and the ledge drops round it, read a frame after they were asked.
	static void UpdateFloorProbes(APlayerCharacter& Player, float DeltaSeconds);
	static void ReadSlopeTraces(APlayerCharacter& Player, float Limit, float& InOutForward);
	static void AskSlopeTraces(APlayerCharacter& Player, float Near, float Far, float Limit);
};
