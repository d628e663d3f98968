#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "UObject/WeakObjectPtr.h"
#include "FocusAimComponent.generated.h"

class ACorvainPlayerController;
class APlayerCharacter;
class UAimAssistComponent;
class UAimAssistTargetComponent;
class UAkAudioEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFocusAimStatusChangedSignature, bool, bIsFocusAiming);

/*
 * Focus aim: the player's aim-down-sights state, held from the aim trigger, asked for by another
 * component (the alternate fire) or forced by a super weapon. Each start pushes the aim profile's
 * focus-aim effects and, on the owning machine, may snap the aim once onto the aim-assist target
 * under the crosshair; look input, distance, angle and time all end the snap.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UFocusAimComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UFocusAimComponent();
	explicit UFocusAimComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintPure, Category = "FocusAim")
	bool IsFocusAimAllowed() const;
	UFUNCTION(BlueprintPure, Category = "FocusAim")
	virtual bool IsFocusAiming() const;
	// Another component (the alternate fire) holds focus aim while set.
	void RequestFocusAimOverride(bool bOverride) { bFocusAimOverride = bOverride; }
	// The aim assist of the focus aim's player controller; may be null.
	UAimAssistComponent* GetCachedAimAssistComponent() const { return CachedAimAssistComponent; }
	// Seconds the running snap may still take; 0 without one.
	float GetMagnetismTimeLeft() const { return MagnetismTimeLeft; }

	UPROPERTY(BlueprintAssignable, Category = "FocusAim")
	FFocusAimStatusChangedSignature OnFocusAimStatusChanged;

	UPROPERTY(EditAnywhere, Category = "FocusAim", meta = (DisableEditOnInstance))
	UAkAudioEvent* FocusAimActivatedSfx = nullptr;
	UPROPERTY(EditAnywhere, Category = "FocusAim", meta = (DisableEditOnInstance))
	UAkAudioEvent* FocusAimDeactivatedSfx = nullptr;

protected:
	UFUNCTION()
	void OnAimTriggerStateChanged(int32 NewStateIndex);

	UPROPERTY(Transient)
	APlayerCharacter* OwnerPlayer = nullptr;
	UPROPERTY(Transient)
	ACorvainPlayerController* OwnerPlayerController = nullptr;
	UPROPERTY(Transient)
	UAimAssistComponent* CachedAimAssistComponent = nullptr;

	bool bFocusAimReady = false;
	bool bFocusAimFromTrigger = false;
	bool bFocusAimOverride = false;
	bool bWasFocusAiming = false;
	bool bMagnetismArmed = false;
	float MagnetismTimeLeft = 0.f;
	float MagnetismReactivationTime = 0.f;
	double FocusAimStartTime = 0.0;
	FCorvainGameplayEffectHandle FocusAimEffectHandle;
	TWeakObjectPtr<UAimAssistTargetComponent> MagnetismTarget;

private:
	bool TryFinishSetUp();
	void UpdateFocusAim(float DeltaTime);
	void StartFocusAim();
	void EndFocusAim();
	void UpdateMagnetismTimers(float DeltaTime, const UAimAssistTargetComponent* Candidate);
	void ArmMagnetism(UAimAssistTargetComponent* Candidate);
	void Snap(float DeltaTime);
	// False when the snap is cancelled; else the rotation the aim turns to this frame.
	bool ComputeSnapRotation(const UAimAssistTargetComponent& Target, FRotator& OutDesired, FRotator& OutViewRotation) const;
	void PostSound(UAkAudioEvent* Event) const;
	double RealTimeNow() const;
};
