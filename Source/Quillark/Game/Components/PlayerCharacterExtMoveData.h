#pragma once

#include "CoreMinimal.h"
#include "PlayerCharacterExtMoveData.generated.h"

// What the owning client sends with each move beside the engine's move: its camera, aim traces,
// movement input, gravity scale, the world offset it accumulated, its predicted location and its
// client-authority switch. The player character fills it on the client and applies it on the host.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerCharacterExtMoveData
{
	GENERATED_BODY()

	// Yaw (high half) and pitch of the character's rotation, each as a 16-bit angle.
	UPROPERTY()
	uint32 PawnYawPitch = 0;

	UPROPERTY()
	FVector CameraLocation = FVector::ZeroVector;

	UPROPERTY()
	FRotator CameraRotation = FRotator::ZeroRotator;

	UPROPERTY()
	FVector AimingTraceHitLocation = FVector::ZeroVector;

	UPROPERTY()
	FVector AimingTraceEndLocation = FVector::ZeroVector;

	UPROPERTY()
	FVector AimingTraceStartLocation = FVector::ZeroVector;

	UPROPERTY()
	FVector MoveInputInWorldSpace = FVector::ZeroVector;

	UPROPERTY()
	float ActiveGravityScale = 1.f;

	UPROPERTY()
	FVector ActorWorldOffset = FVector::ZeroVector;

	UPROPERTY()
	FVector ClientSidePredictableLocation = FVector::ZeroVector;

	UPROPERTY()
	bool TransformIsClientAuthorative = false;

	// Every number is finite: a record from a peer that is not is refused with its move.
	bool IsFinite() const;

	// Equal in every field a combined move must share (the aim traces may differ).
	bool IsCombinableWith(const FPlayerCharacterExtMoveData& Other) const;
};
