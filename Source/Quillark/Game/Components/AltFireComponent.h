#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/TimerHandle.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/AltFireSettings.h"
#include "Game/Player/PlayerInputInterface.h"
#include "Logging/LogRateLimiter.h"
#include "AltFireComponent.generated.h"

class APlayerCharacter;
class APlayerGun;
class UCorvainSaveGame;
class UFocusAimComponent;
class UInputTriggerSettingsDataAsset;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FAltFireUsedSignature, bool, bSuccess, float, Cooldown);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAltFireActiveChangedSignature, bool, bActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAltFireReadySignature, bool, bActive);

/*
 * The player character's component for the gun's alternate fire. The player enters the mode
 * with the "AltFire" button (held or toggled) or the aim trigger's alternate-fire state; in the
 * mode the gun may use its alternate fire (TryUseAltFire), paid for by a cooldown, a fuel tank or
 * refilling charges. Around the mode it pushes gameplay effects, holds focus aim, may slow the
 * world in single play, and tells the other peers through its server calls and multicasts.
 *
 * The host runs a peer's activation only when the mode is possible for that pawn and not active
 * yet, and its deactivation only while active; the owning machine changes its mode itself and
 * is skipped by the multicasts. Every push is popped again: leaving the mode, on its timer, or
 * when the component ends play, as is the world's slow-down.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAltFireComponent : public UActorComponent, public IPlayerInputInterface
{
	GENERATED_BODY()

public:
	UAltFireComponent();
	explicit UAltFireComponent(const FObjectInitializer& ObjectInitializer);

	static const FName AltFire_InputActionName;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	// Whether this use of the alternate fire may proceed; pays for it.
	UFUNCTION(BlueprintCallable, Category = "AltFire")
	bool TryUseAltFire();
	UFUNCTION(BlueprintCallable, Category = "AltFire")
	void StopAltFire();
	// Fuel only: a full tank at once.
	UFUNCTION(BlueprintCallable, Category = "AltFire")
	void CancelFuelUsage();
	// Lengthens (positive) or shortens (negative) the running cooldown.
	UFUNCTION(BlueprintCallable, Category = "AltFire")
	void ModifyCurrentCooldown(float Seconds);
	UFUNCTION(BlueprintCallable, Category = "AltFire")
	void SetSettings(UPARAM(ref) FAltFireSettings& NewSettings);
	UFUNCTION(BlueprintCallable, Category = "AltFire")
	void ManualDeactivateAltFireMode();

	UFUNCTION(BlueprintPure, Category = "AltFire")
	float GetCooldownMax(bool bApplyModifiers) const;
	UFUNCTION(BlueprintPure, Category = "AltFire")
	const FAltFireSettings& GetCurrentSettings() const { return CurrentSettings; }
	UFUNCTION(BlueprintPure, Category = "AltFire")
	float GetFuelPct() const;
	UFUNCTION(BlueprintPure, Category = "AltFire")
	float GetReadyPct() const;
	UFUNCTION(BlueprintPure, Category = "AltFire")
	bool IsAltFireModeActive() const { return bAltFireModeActive; }
	UFUNCTION(BlueprintPure, Category = "AltFire")
	bool IsAltFireModePossible() const;
	UFUNCTION(BlueprintPure, Category = "AltFire")
	bool IsAltFiring() const { return bAltFiring; }
	UFUNCTION(BlueprintPure, Category = "AltFire")
	bool IsOnCooldown() const;
	UFUNCTION(BlueprintPure, Category = "AltFire")
	bool IsReadyToUse() const { return bAltFireModeActive && !IsOnCooldown(); }
	bool IsAltFireInTrigger() const { return bAltFireInTriggerMode; }
	float GetCurrentAmmo() const { return CurrentAmmo; }
	EFuelState GetFuelState() const { return FuelState; }
	float GetCurrentFuel() const { return CurrentFuel; }
	bool IsTimeDilationActive() const { return TimeDilationId != -1; }
	// The host's side of the relayed pop: true, once, when Handle is the mode's effect handle this
	// copy holds (the same actor and classes); the handle is then forgotten here.
	bool TakeEffectHandleForPop(const FCorvainGameplayEffectHandle& Handle);

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerActivateAltFireMode();
	void ServerActivateAltFireMode_Implementation();
	bool ServerActivateAltFireMode_Validate() { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerDeactivateAltFireMode(bool bUsedAltFire);
	void ServerDeactivateAltFireMode_Implementation(bool bUsedAltFire);
	bool ServerDeactivateAltFireMode_Validate(bool bUsedAltFire) { return true; }
	UFUNCTION(NetMulticast, Reliable)
	void MulticastActivateAltFireMode();
	void MulticastActivateAltFireMode_Implementation();
	UFUNCTION(NetMulticast, Reliable)
	void MulticastDeactivateAltFireMode(bool bUsedAltFire);
	void MulticastDeactivateAltFireMode_Implementation(bool bUsedAltFire);

	// When not None, the slow-down also needs this meta-modifier feature on for the player.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AltFire")
	FName TimeDilationFeatureFlag;

	UPROPERTY(BlueprintAssignable, Category = "AltFire")
	FAltFireUsedSignature OnAltFireUsed;
	UPROPERTY(BlueprintAssignable, Category = "AltFire")
	FAltFireActiveChangedSignature OnAltFireActiveChanged;
	UPROPERTY(BlueprintAssignable, Category = "AltFire")
	FAltFireActiveChangedSignature OnAltFirePreparationChanged;
	UPROPERTY(BlueprintAssignable, Category = "AltFire")
	FAltFireActiveChangedSignature OnAltFireTimeDilationChanged;
	UPROPERTY(BlueprintAssignable, Category = "AltFire")
	FAltFireActiveChangedSignature OnAltFiringChanged;
	UPROPERTY(BlueprintAssignable, Category = "AltFire")
	FAltFireReadySignature OnReadyToUse;

protected:
	UFUNCTION()
	void OnAimTriggerStateChanged(int32 NewStateIndex);
	void OnAltFireButtonPressed();
	void OnAltFireButtonReleased();
	UFUNCTION()
	void OnAltFireToggleHelperExit();
	UFUNCTION()
	void OnPlayerMainWeaponChanged(APlayerGun* NewGun, APlayerGun* OldGun);
	void OnCooldownTimerDone();
	void OnTimeDilationCooldownTimerDone() {}

	void ActivateAltFireMode();
	void DeactivateAltFireMode(bool bUsedAltFire);
	bool TryActivateAltFireMode();
	void TryDeactivateAltFireMode(bool bUsedAltFire);
	void SetIsTimeDilationActive(bool bActive);
	bool IsAltFireBlockedByMetaModifier() const;
	float GetFillSpeedModifier() const;
	void PostUsageAnalytics(bool bSuccess);

	UPROPERTY(EditAnywhere, Category = "AltFire", meta = (DisableEditOnInstance))
	FAltFireSettings DefaultSettings;
	UPROPERTY(EditAnywhere, Category = "AltFire", meta = (DisableEditOnInstance))
	UInputTriggerSettingsDataAsset* DefaultTriggerSettingsWithAltFire = nullptr;
	UPROPERTY(EditAnywhere, Category = "AltFire", meta = (DisableEditOnInstance))
	UInputTriggerSettingsDataAsset* DefaultTriggerSettingsWithoutAltFire = nullptr;

	UPROPERTY(Transient)
	bool bWantsToAltFireMode = false;
	UPROPERTY(Transient)
	bool bAltFireModeActive = false;
	UPROPERTY(Transient)
	bool bAltFiring = false;
	UPROPERTY(Transient)
	bool bShotFired = false;
	UPROPERTY(Transient)
	float CurrentFuel = 0.f;
	UPROPERTY(Transient)
	float CurrentAmmo = 0.f;
	UPROPERTY(Transient)
	EFuelState FuelState = EFuelState::Ready;
	UPROPERTY(Transient)
	APlayerCharacter* OwnerPlayer = nullptr;
	UPROPERTY(Transient)
	UFocusAimComponent* OwnerFocusAim = nullptr;
	UPROPERTY(Transient)
	FAltFireSettings CurrentSettings;

private:
	UFUNCTION()
	void ReadSettingsFromSaveGame(UCorvainSaveGame* SaveGame);
	// OwnerPlayer, when it is live.
	APlayerCharacter* GetLivePlayer() const;
	// The one "activate" or "deactivate" that the handlers mean, under the press conditions.
	void ActivateIfAllowed();
	void DeactivateIfActive() { TryDeactivateAltFireMode(false); }
	// Fuel, charges, the cooldown effect, mode upkeep and the end of the slow-down, each frame.
	void TickCost(float DeltaTime);
	void TickCooldownEffect();
	void TickModeUpkeep();
	void TickTimeDilationEnd();
	void StartTimeDilationCooldown();
	void PopAltFireEffect();
	void PopExitEffect();
	void ShowDebugText(const TCHAR* What, float Current, float Max) const;
	// The host side of a server call: whether the mode may change for the caller; logs refusals.
	bool AcceptsServerCall(bool bActivate);

	FTimerHandle CooldownTimerHandle;
	FTimerHandle TimeDilationCooldownTimerHandle;
	FTimerHandle ExitEffectTimerHandle;
	FCorvainGameplayEffectHandle AltFireEffectHandle;
	FCorvainGameplayEffectHandle CooldownEffectHandle;
	FCorvainGameplayEffectHandle ExitEffectHandle;
	int32 TimeDilationId = -1;
	bool bCooldownEffectApplied = false;
	bool bAltFirePreparing = false;
	bool bLastUsageAnalyticsFailed = false;
	bool bSettingsApplied = false;
	bool bToggleMode = false;
	bool bToggledOn = false;
	bool bDisallowModeIfCantFire = false;
	bool bAltFireInTriggerMode = false;
	FLogRateLimiter RefusedCallWarning;
};
