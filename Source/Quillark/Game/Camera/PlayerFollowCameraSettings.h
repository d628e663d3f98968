#pragma once

#include "CoreMinimal.h"
#include "PlayerFollowCameraSettings.generated.h"

/*
 * One preset of the follow camera. The values point at the tweakable registry's storage, not at
 * copies, so a value retuned at run time reaches the camera at its next blend or instant switch;
 * only whether a preset uses its own value or preset 0's is fixed when the table is built.
 */
USTRUCT()
struct QUILLARK_API FPlayerFollowCameraSettings
{
	GENERATED_BODY()

	UPROPERTY()
	FName Name;

	const FVector* SocketOffset = nullptr;
	const FVector* TraceStartLocation = nullptr;
	const float* TargetDistance = nullptr;
	const float* TraceRadius = nullptr;
	const float* CharacterTrackingSpeedXY = nullptr;
	const float* CharacterTrackingSpeedZ = nullptr;
	const float* TraceYawMod = nullptr;
	const float* TracePitchMod = nullptr;
	const float* FOV = nullptr;
	const float* MaxVelocityZTilt = nullptr;
};
