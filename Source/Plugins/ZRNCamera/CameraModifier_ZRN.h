#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraModifier.h"
#include "ZRNCameraData.h"
#include "CameraModifier_ZRN.generated.h"

class APlayerController;
class UZRNCameraSpringArmComponent;

/*
 * The in-house camera modifier. Its camera manager (AZRNPlayerCameraManager) calls
 * PreProcessCamera every frame before the view is made, then enables it while ShouldBeEnabled
 * holds and disables it (blending out) when it stops holding. It starts disabled.
 *
 * Blend: the applied alpha is GetFinalAlpha of the engine's linear blend alpha, a smooth step
 * a * a * (3 - 2 a). ApplyCameraData applies a record with it; ...WithModifiedAlpha with the
 * smooth step of an alpha the caller made; ...WithUnrelatedAlpha with the caller's alpha as it
 * is (held to 0..1). FZRNCameraData says what an alpha does to the view.
 *
 * Margins: a margin M is the screen box |x| <= 1 - M.X, |y| <= 1 - M.Y (screen positions as
 * FCameraUtil gives them). GetMarginOverOffset is, per axis, how far a position lies beyond the
 * box (0 inside, signed outside). GetMarginDeltaRotation turns such an offset into the rotation
 * that brings the point back onto the box's edge: yaw atan(over.X * tan(fov/2)) and pitch
 * atan(over.Y * tan(fov/2) / aspect), in degrees. ApplyMarginDeltaRotation adds a correction
 * scaled by clamp(frame time * speed, 0, 1) (all of it at a speed not above 0).
 */
UCLASS(Abstract)
class ZRNCAMERA_API UCameraModifier_ZRN : public UCameraModifier
{
	GENERATED_BODY()

public:
	UCameraModifier_ZRN();

	virtual void PreProcessCamera(AActor* ViewTarget, float DeltaTime) {}
	// The base holds while there is an actor to film.
	virtual bool ShouldBeEnabled(AActor* ViewTarget) const;

	// The actor the camera films: a pawn view target itself, a controller's pawn, else the view
	// target's owner or instigator when it is a pawn, else the camera's controller's pawn.
	AActor* FindFocusTargetActor(AActor* ViewTarget) const;
	APlayerController* FindViewTargetPlayerController(AActor* ViewTarget) const;
	UZRNCameraSpringArmComponent* FindSpringArmComponent(AActor* ViewTarget) const;

	float GetFinalAlpha(float InAlpha) const;

	void SetManualTargetAlpha(bool bInManualTargetAlpha, float InManualTargetAlpha);
	bool IsManualTargetAlpha() const { return bManualTargetAlpha; }
	float GetManualTargetAlpha() const { return ManualTargetAlpha; }
	virtual float GetTargetAlpha() const override;
	void ApplyCameraData(const FZRNCameraData& Data, FMinimalViewInfo& InOutPOV) const;
	void ApplyCameraDataWithModifiedAlpha(const FZRNCameraData& Data, float InAlpha, FMinimalViewInfo& InOutPOV) const;
	void ApplyCameraDataWithUnrelatedAlpha(const FZRNCameraData& Data, float InAlpha, FMinimalViewInfo& InOutPOV) const;

	static FVector2D GetMarginOverOffset(const FVector2D& ScreenPosition, const FVector2D& Margin);
	static bool IsWithinMargin(const FVector2D& ScreenPosition, const FVector2D& Margin);
	static FRotator GetMarginDeltaRotation(float FOV, const FVector2D& OverOffset);
	static void ApplyMarginDeltaRotation(FRotator& InOutRotation, const FRotator& Correction, float Speed, float DeltaTime);

private:
	bool bManualTargetAlpha = false;
	float ManualTargetAlpha = 1.f;
};
