#pragma once

#include "CoreMinimal.h"
#include "CameraTypes.generated.h"

// The view a camera manager hands to its modifiers and keeps: where the camera is, where it
// looks, its horizontal field of view in degrees, and the motion-blur amount of its post-process
// settings (the only post-process value the layer carries).
USTRUCT(BlueprintType)
struct ENGINE_API FMinimalViewInfo
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector Location = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FRotator Rotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float FOV = 90.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float MotionBlurAmount = 0.f;
};
