#pragma once

#include "CoreMinimal.h"
#include "ZRNCameraData.generated.h"

/*
 * The in-house record of camera changes a modifier applies with an alpha a (0..1):
 * - the field of view grows by FOVOffset * a;
 * - the view's distance from the filmed actor's view point is scaled by lerp(1, ArmLengthMultiplier, a),
 *   along the line between them;
 * - the view moves by LocationOffset * a, in the view's own frame (X forward, Y right, Z up);
 * - the motion-blur amount grows by MotionBlurAmount * a;
 * - with SocketOffsetMode 2 the view rises by SocketOffsetZ * a (world Z); other modes leave it.
 * A blend time below 0 leaves the modifier's own blend time in force.
 */
USTRUCT(BlueprintType)
struct ZRNCAMERA_API FZRNCameraData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float BlendInTime = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float BlendOutTime = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float FOVOffset = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float ArmLengthMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	FVector LocationOffset = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float MotionBlurAmount = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	uint8 SocketOffsetMode = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Camera")
	float SocketOffsetZ = 0.f;
};
