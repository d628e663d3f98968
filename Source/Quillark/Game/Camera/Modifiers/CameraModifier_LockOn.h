#pragma once

#include "CoreMinimal.h"
#include "CameraModifier_ZRN.h"
#include "CameraModifier_LockOn.generated.h"

class APlayerCharacter;
class UCurveFloat;
class ULockOnComponent;

/*
 * On while the filmed player is locked on. While the lock does not turn the control rotation
 * itself (no camera lock), its view rotation keeps the target in frame: it measures the target's
 * screen position against a soft inner and a hard outer margin box, adds a correcting rotation
 * that grows as the target leaves the boxes, damps look input that would push the target further
 * out, blends in a direct tracking turn near the hard box's top and bottom edges, and pulls the
 * camera arm back and up when the player looks steeply up at a target on the upper half.
 */
UCLASS()
class QUILLARK_API UCameraModifier_LockOn : public UCameraModifier_ZRN
{
	GENERATED_BODY()

public:
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV) override;
	virtual void EnableModifier() override;
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const override;
	virtual bool ProcessViewRotation(AActor* ViewTarget, float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot) override;

	// The lock-on view rotation of one frame, with the modifier's blend alpha InAlpha.
	void UpdateLockOnViewRotation(AActor* ViewTarget, float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot, float InAlpha);

	// The clamped linear step: clamp((X - A) / (B - A), 0, 1); for A = B, 1 from B on, else 0.
	static float LinearStep(float A, float B, float X);
	// 0 inside the soft box, 1 between the boxes, 2 outside the hard box.
	static int32 ComputeMarginState(const FVector2D& ScreenPosition, const FVector2D& Soft, const FVector2D& Hard);
	// Input on an axis against the target's side of the screen loses Ratio of itself.
	static float DampInput(float Input, float ScreenAxis, float Ratio);
	// The top modifier's view-pitch factor O and screen factor J.
	static float TopPitchFactor(float ViewPitch, float MinAngle, float MaxPitch);
	static float TopScreenFactor(float ScreenY, float SoftY);

	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	FZRNCameraData CameraData;
	// The target's height above the player mapped to an amount added to both X (Y) margins.
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveFloat* VerticalMarginCurveX = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Camera")
	UCurveFloat* VerticalMarginCurveY = nullptr;

	int32 MarginState = 0;
	float NewInputTime = 0.f;
	FVector2D TargetScreenPosition = FVector2D::ZeroVector;
	bool bHasTargetScreenPosition = false;
	FVector2D CurrentSoftMargin = FVector2D::ZeroVector;
	FVector2D CurrentHardMargin = FVector2D::ZeroVector;

private:
	const ULockOnComponent* FindLockOn(AActor* ViewTarget) const;
	void EaseMargins(float Height, float DeltaTime);
	FRotator MarginCorrection(float FOV, float DeltaTime);
	void ApplyTopModifier(AActor* ViewTarget, const FRotator& ViewRotation, const FVector& Target, const FVector& Player, float FOV, float InAlpha) const;
	FRotator BlendTrackingTurn(const ULockOnComponent& LockOn, const FRotator& Correction, const FRotator& ViewRotation, const FVector& View, const FVector& Target,
		float DeltaTime, float InAlpha) const;
};
