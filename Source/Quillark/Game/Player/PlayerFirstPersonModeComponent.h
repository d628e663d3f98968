#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Templates/SubclassOf.h"
#include "ZRNSceneComponent.h"
#include "PlayerFirstPersonModeComponent.generated.h"

class AActor;
class APlayerController;
class AZRNPlayerCameraManager;
class UActorControllerComponent;
class UCameraComponent;
class UCurveFloat;
class UGameplayEffect;
class UInputComponent;
class UPlayerFirstPersonModeComponent;
class UZRNCameraSpringArmComponent;
struct FCorvainDamageEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFirstPersonModeSignature, UPlayerFirstPersonModeComponent*, FirstPersonModeComp);

// Blends the player's third-person camera into a first-person view at this component's place and
// back. Requests are counted (abilities, the camera, menus may each want the mode); locks keep the
// player's own cancel and zoom from acting, not damage nor a withdrawn request. While the mode is
// on, its own input component answers "CloseMenu" and "Zoom", the owner's meshes tagged
// "FirstPersonOwnerNoSee" are hidden from the owner, the pitch range opens and the owner turns
// with the view. The blend runs on the machine whose component ticks.
UCLASS(ClassGroup = (Player), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerFirstPersonModeComponent : public UZRNSceneComponent
{
	GENERATED_BODY()

public:
	UPlayerFirstPersonModeComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	// The first activation of a cycle saves the camera, arm and rotations and binds the input;
	// a later one (bReset during a blend out) only turns the blend back.
	virtual void Activate(bool bReset = false) override;
	// Starts the blend out; the component stays active until the blend reaches 0.
	virtual void Deactivate() override;

	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	void ActivateCounted();
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	void DeactivateCounted();
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	void LockCounted();
	UFUNCTION(BlueprintCallable, Category = "FirstPerson")
	void UnlockCounted();
	UFUNCTION(BlueprintPure, Category = "FirstPerson")
	bool IsActivating() const;
	UFUNCTION(BlueprintPure, Category = "FirstPerson")
	bool IsDeactivating() const;
	UFUNCTION(BlueprintPure, Category = "FirstPerson")
	bool IsFullyActive() const;
	UFUNCTION(BlueprintPure, Category = "FirstPerson")
	APlayerController* GetPlayerController() const;
	UFUNCTION(BlueprintPure, Category = "FirstPerson")
	AZRNPlayerCameraManager* GetPlayerCameraManager() const;
	// What the running blend still needs; BlendDuration while inactive.
	float GetRemainingBlendTime() const;

	float GetAlpha() const { return Alpha; }
	int32 GetActivationCount() const { return ActivationCount; }
	int32 GetLockCount() const { return LockCount; }
	float GetZoomAlpha() const { return ZoomAlpha; }

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FirstPerson")
	float FieldOfView = 90.f;
	// Seconds of a full blend either way; 0 or less completes a blend in one tick.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FirstPerson")
	float BlendDuration = 0.5f;
	// The blend value where the view switches sides: meshes hidden, pitch limits widened.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FirstPerson")
	float TriggerAlpha = 0.5f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FirstPerson")
	float ZoomFieldOfView = 45.f;
	// Declared for content; the zoom moves at ZoomSpeed (3) whatever it holds.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FirstPerson")
	float ZoomInterpSpeed = 5.f;
	// Maps the camera blend to the modification alpha; without one the alpha is 1 - blend.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FirstPerson")
	UCurveFloat* CameraModificationCurve = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "FirstPerson")
	TArray<TSubclassOf<UGameplayEffect>> GameplayEffectsInFirstPerson;
	UPROPERTY(BlueprintAssignable, Category = "FirstPerson")
	FFirstPersonModeSignature OnActivateCompleted;
	UPROPERTY(BlueprintAssignable, Category = "FirstPerson")
	FFirstPersonModeSignature OnDeactivateCompleted;
	UPROPERTY(Transient)
	UZRNCameraSpringArmComponent* CameraSpringArmComp = nullptr;
	UPROPERTY(Transient)
	UCameraComponent* CameraComp = nullptr;
	UPROPERTY(Transient)
	UActorControllerComponent* ActorControllerComp = nullptr;
	UPROPERTY(Transient)
	UInputComponent* InputComp = nullptr;

	static constexpr float ZoomSpeed = 3.f;

private:
	UFUNCTION()
	void HandleActionCancel();
	UFUNCTION()
	void HandleZoomPressed();
	UFUNCTION()
	void HandleZoomReleased();
	UFUNCTION()
	void HandleDamageReceived(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	void SaveViewOnFirstActivation();
	void BindInput();
	void RemoveEffects();
	// The blend's rate either way: a blend of no length completes in one tick.
	float RateForDuration() const;
	static float CameraBlendOf(float Cur, float Trigger);
	void UpdateControlRotation(APlayerController* Controller, float Cur, float U);
	void SwitchSides(AZRNPlayerCameraManager* Manager, float Prev, float Cur);
	void UpdateCamera(APlayerController* Controller, float DeltaTime, float Cur);
	void UpdateSpringArm(AZRNPlayerCameraManager* Manager, float Cur, float U);
	void UpdateOwnerRotation(APlayerController* Controller, float U);
	void FinishDeactivation(APlayerController* Controller, AZRNPlayerCameraManager* Manager);
	void RestoreSavedView();

	float SavedFieldOfView = 0.f;
	float SavedTargetArmLength = 0.f;
	FVector SavedSocketOffset = FVector::ZeroVector;
	FVector SavedTargetOffset = FVector::ZeroVector;
	bool bSavedDoCollisionTest = false;
	float SavedViewPitchMin = 0.f;
	float SavedViewPitchMax = 0.f;
	float SavedViewYawMin = 0.f;
	float SavedViewYawMax = 0.f;
	FRotator SavedControlRotation = FRotator::ZeroRotator;
	FRotator TrackedControlRotation = FRotator::ZeroRotator;
	FRotator SavedActorRotation = FRotator::ZeroRotator;
	float Alpha = 0.f;
	float AlphaRate = 0.f;
	bool bDeactivating = false;
	int32 ActivationCount = 0;
	float ZoomAlpha = 0.f;
	float ZoomTarget = 0.f;
	int32 LockCount = 0;
	FCorvainGameplayEffectHandle EffectsHandle;
	// The mode's camera tag is held on this manager until the blend out passes back.
	TWeakObjectPtr<AZRNPlayerCameraManager> TaggedManager;
	// The controller whose input stack holds InputComp.
	TWeakObjectPtr<APlayerController> InputController;
};
