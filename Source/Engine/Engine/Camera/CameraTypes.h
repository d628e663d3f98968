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

// How a change of view target blends from the old view to the new one.
UENUM(BlueprintType)
enum class EViewTargetBlendFunction : uint8
{
	VTBlend_Linear = 0,
	VTBlend_Cubic = 1,
	VTBlend_EaseIn = 2,
	VTBlend_EaseOut = 3,
	VTBlend_EaseInOut = 4,
	VTBlend_PreBlended = 5,
};

// A view-target change's blend: its time in seconds, its curve and exponent, and whether the
// outgoing view stays where it was during the blend.
USTRUCT(BlueprintType)
struct ENGINE_API FViewTargetTransitionParams
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewTargetTransitionParams")
	float BlendTime = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewTargetTransitionParams")
	EViewTargetBlendFunction BlendFunction = EViewTargetBlendFunction::VTBlend_Cubic;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewTargetTransitionParams")
	float BlendExp = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ViewTargetTransitionParams")
	bool bLockOutgoing = false;
};
