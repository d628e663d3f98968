#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "UObject/Object.h"
#include "CameraModifier.generated.h"

class AActor;
class APlayerCameraManager;

/*
 * One step of a camera manager's view: changes the view each frame with its blend alpha, and may
 * change the view rotation the controller's look input makes.
 *
 * Blend: the alpha moves towards its target (1 while enabled, 0 once disabled) linearly, by the
 * frame time over AlphaInTime (rising) or AlphaOutTime (falling); a blend time that is not above 0
 * or not a number takes the target at once. A modifier disabled without bImmediate blends out and
 * is disabled for good when its alpha reaches 0; with bImmediate it stops at once.
 */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API UCameraModifier : public UObject
{
	GENERATED_BODY()

public:
	virtual void AddedToCamera(APlayerCameraManager* Camera);
	// Updates the blend; true stops the modifiers after this one. The base never stops them.
	virtual bool ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV);
	virtual void DisableModifier(bool bImmediate = false);
	virtual void EnableModifier();
	// The controller's look input of the frame (OutDeltaRot) before it is added to the view
	// rotation; true stops the modifiers after this one. The base changes nothing.
	virtual bool ProcessViewRotation(AActor* ViewTarget, float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot) { return false; }
	virtual bool IsDisabled() const { return bDisabled; }
	bool IsPendingDisable() const { return bPendingDisable; }
	// 0 while blending out, else 1.
	virtual float GetTargetAlpha() const { return bPendingDisable ? 0.f : 1.f; }
	virtual void UpdateAlpha(float DeltaTime);
	AActor* GetViewTarget() const;
	APlayerCameraManager* GetCameraOwner() const { return CameraOwner; }

	// Lower runs first.
	UPROPERTY(EditDefaultsOnly, Category = "CameraModifier")
	uint8 Priority = 127;

	UPROPERTY(EditDefaultsOnly, Category = "CameraModifier")
	float AlphaInTime = 0.f;

	UPROPERTY(EditDefaultsOnly, Category = "CameraModifier")
	float AlphaOutTime = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "CameraModifier")
	float Alpha = 0.f;

	// A new modifier starts enabled, unless its defaults say otherwise.
	UPROPERTY(EditDefaultsOnly, Category = "CameraModifier")
	uint32 bDisabled : 1;

	UPROPERTY(Transient)
	uint32 bPendingDisable : 1;

protected:
	UPROPERTY(Transient)
	APlayerCameraManager* CameraOwner = nullptr;

public:
	UCameraModifier();
};
