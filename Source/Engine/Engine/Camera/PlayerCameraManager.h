#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraShakeBase.h"
#include "Camera/CameraTypes.h"
#include "Containers/RecordedCalls.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "PlayerCameraManager.generated.h"

class APlayerController;
class UCameraComponent;
class UCameraModifier;

// One shake start asked of a camera manager.
struct ENGINE_API FCameraShakeStart
{
	UClass* ShakeClass = nullptr;
	float Scale = 1.f;
	ECameraShakePlaySpace PlaySpace = ECameraShakePlaySpace::CameraLocal;
	FRotator UserPlaySpaceRot = FRotator::ZeroRotator;
};

// The camera of one player controller: it follows the view target (its camera component when it
// has one, with that camera's field of view; a pawn from its eyes; the controller itself means
// its pawn's eyes once it has one); nothing is rendered.
//
// Modifiers (in priority order, lower first) change that view each tick: UpdateCamera takes the
// view target's view, runs each enabled modifier's ModifyCamera until one returns true, and keeps
// the result, which the camera queries answer while there are modifiers. The controller's look
// input passes ProcessViewRotation: each enabled modifier may change it, then it is added to the
// view rotation, whose pitch is held to ViewPitchMin..ViewPitchMax and, where ViewYawMin..ViewYawMax
// is narrower than a whole turn, whose yaw is held to that arc. A camera fade moves
// FadeAmount from one alpha to another over its duration (no sound is faded).
UCLASS(NotPlaceable, Transient)
class ENGINE_API APlayerCameraManager : public AActor
{
	GENERATED_BODY()

public:
	APlayerCameraManager();

	UPROPERTY(Transient)
	APlayerController* PCOwner = nullptr;

	// The owning client computes its camera and sends it to the server (the camera update is
	// sent with the next move when bShouldSendClientSideCameraUpdate is set).
	UPROPERTY(EditDefaultsOnly, Category = "PlayerCameraManager")
	uint32 bUseClientSideCameraUpdates : 1;

	UPROPERTY(Transient)
	uint32 bShouldSendClientSideCameraUpdate : 1;

	virtual void InitializeFor(APlayerController* PC);
	AActor* GetViewTarget() const { return ViewTarget; }
	virtual void SetViewTarget(AActor* NewViewTarget) { ViewTarget = NewViewTarget; }
	// Nothing is rendered here, so the view takes the new target at once; the blend asked for is
	// kept for whoever wants to know how the change was meant to look.
	void SetViewTarget(AActor* NewViewTarget, const FViewTargetTransitionParams& TransitionParams)
	{
		LastViewTargetTransition = TransitionParams;
		SetViewTarget(NewViewTarget);
	}
	const FViewTargetTransitionParams& GetLastViewTargetTransition() const { return LastViewTargetTransition; }
	FVector GetCameraLocation() const;
	FRotator GetCameraRotation() const;
	// The horizontal field of view in degrees.
	float GetFOVAngle() const;
	FVector GetBaseCameraLocation() const;
	FRotator GetBaseCameraRotation() const;
	float GetBaseFOVAngle() const;
	// The view target's camera component, if it has one.
	UCameraComponent* GetViewTargetCamera() const;

	UPROPERTY(EditDefaultsOnly, Category = "PlayerCameraManager")
	float DefaultFOV = 90.f;

	// Camera shakes: started from a shake class (null for no class or an abstract one), advanced by
	// the camera manager's tick, gone once finished or stopped.
	UFUNCTION(BlueprintCallable, Category = "Camera Shakes")
	virtual UCameraShakeBase* StartCameraShake(TSubclassOf<UCameraShakeBase> ShakeClass, float Scale = 1.f, ECameraShakePlaySpace PlaySpace = ECameraShakePlaySpace::CameraLocal, FRotator UserPlaySpaceRot = FRotator::ZeroRotator);
	UFUNCTION(BlueprintCallable, Category = "Camera Shakes")
	virtual void StopCameraShake(UCameraShakeBase* ShakeInstance, bool bImmediately = true);
	UFUNCTION(BlueprintCallable, Category = "Camera Shakes")
	virtual void StopAllCameraShakes(bool bImmediately = true);
	const TArray<UCameraShakeBase*>& GetActiveCameraShakes() const { return ActiveShakes; }
	const TRecordedCalls<FCameraShakeStart>& GetCameraShakeStarts() const { return ShakeStarts; }
	void ClearCameraShakeRecording() { ShakeStarts.Empty(); }

	// Modifiers: created from the class (null for none or an abstract class), kept by priority.
	UCameraModifier* AddNewCameraModifier(TSubclassOf<UCameraModifier> ModifierClass);
	UCameraModifier* FindCameraModifierByClass(TSubclassOf<UCameraModifier> ModifierClass) const;
	bool RemoveCameraModifier(UCameraModifier* Modifier);
	const TArray<UCameraModifier*>& GetModifierList() const { return ModifierList; }
	// Modifiers made for every camera of this class when it is set up.
	UPROPERTY(EditDefaultsOnly, Category = "PlayerCameraManager")
	TArray<TSubclassOf<UCameraModifier>> DefaultModifiers;

	virtual void UpdateCamera(float DeltaTime);
	virtual void ApplyCameraModifiers(float DeltaTime, FMinimalViewInfo& InOutPOV);
	virtual void ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot);
	// The view as the view target gives it, before modifiers.
	FMinimalViewInfo GetBaseView() const;
	const FMinimalViewInfo& GetCameraCachePOV() const { return CameraCachePOV; }

	UPROPERTY(EditDefaultsOnly, Category = "PlayerCameraManager")
	float ViewPitchMin = -89.9f;
	UPROPERTY(EditDefaultsOnly, Category = "PlayerCameraManager")
	float ViewPitchMax = 89.9f;
	// The whole turn by default: the yaw is then left as the look input made it.
	UPROPERTY(EditDefaultsOnly, Category = "PlayerCameraManager")
	float ViewYawMin = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "PlayerCameraManager")
	float ViewYawMax = 359.999f;

	UFUNCTION(BlueprintCallable, Category = "Camera Fades")
	virtual void StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color, bool bShouldFadeAudio = false, bool bHoldWhenFinished = false);
	UFUNCTION(BlueprintCallable, Category = "Camera Fades")
	virtual void StopCameraFade();
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Camera Fades")
	float FadeAmount = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Camera Fades")
	FLinearColor FadeColor = FLinearColor::Black;
	bool IsFading() const { return bEnableFading; }

	virtual void Tick(float DeltaSeconds) override;

private:
	void UpdateFade(float DeltaSeconds);

	UPROPERTY(Transient)
	TArray<UCameraModifier*> ModifierList;
	FMinimalViewInfo CameraCachePOV;
	bool bCameraCacheValid = false;
	bool bEnableFading = false;
	bool bHoldFadeWhenFinished = false;
	FVector2D FadeAlpha = FVector2D::ZeroVector;
	float FadeTime = 0.f;
	float FadeTimeRemaining = 0.f;

	UPROPERTY(Transient)
	AActor* ViewTarget = nullptr;
	FViewTargetTransitionParams LastViewTargetTransition;

	UPROPERTY(Transient)
	TArray<UCameraShakeBase*> ActiveShakes;

	TRecordedCalls<FCameraShakeStart> ShakeStarts{256};
};
