/*
 * Defines what a weapon can ask of a clip, and a heat-based clip that answers it. Callers use the
 * plain names of the native events, which run the content's override if there is one and otherwise
 * the _Implementation body, so C++ subclasses override the latter. The heat clip shares its
 * transient count, timers and flags between spending, reloading and ticking, while its replicated
 * properties hold the tuning.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunComponent.h"
#include "WeaponClip.generated.h"

class UCurveFloat;
class UWeaponClip;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FWeaponClipNotify, UWeaponClip*, Clip);

// The older clip family: counts ammunition or heat and raises delegates that content
// binds to its own reloading. Abstract: a subclass or the content provides the clip's operations.
UCLASS(Abstract, Blueprintable, ClassGroup = (Weapons))
class QUILLARK_API UWeaponClip : public UGunComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	bool CanStartReloading();
	// The inline defaults refuse or do nothing without logging, unlike the getters that go through
	// ReportMissingOverride.
	virtual bool CanStartReloading_Implementation() { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	bool ConsumeBullets(int32 NumBullets);
	virtual bool ConsumeBullets_Implementation(int32 NumBullets) { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	int32 GetMaxBullets();
	virtual int32 GetMaxBullets_Implementation() { return 0; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	float GetNumBullets();
	virtual float GetNumBullets_Implementation();

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	float GetReloadSpeedMultplier();
	virtual float GetReloadSpeedMultplier_Implementation();

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	float GetReloadTimeRemaining();
	virtual float GetReloadTimeRemaining_Implementation();

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	bool IsReloading();
	virtual bool IsReloading_Implementation();

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	void SetMaxBullets(int32 NumBullets, bool Reload);
	virtual void SetMaxBullets_Implementation(int32 NumBullets, bool Reload) {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	bool StartReload(bool bImmediate, float Percentage);
	virtual bool StartReload_Implementation(bool bImmediate, float Percentage) { return false; }

	UFUNCTION(BlueprintPure, Category = "Clip")
	virtual float GetClipPercentage();

	UFUNCTION(BlueprintCallable, Category = "Clip")
	bool HasBullets(int32 NumBullets);

	virtual bool CheckIfReadyToFire_Implementation() override;

	UPROPERTY(BlueprintAssignable, Category = "Clip")
	FWeaponClipNotify OnReloadStarted;

	UPROPERTY(BlueprintAssignable, Category = "Clip")
	FWeaponClipNotify OnReloadDone;

	// The heat clip also raises this on each tick of the passive pause, so handlers can run every
	// frame.
	UPROPERTY(BlueprintAssignable, Category = "Clip")
	FWeaponClipNotify OnClipStatusChanged;

protected:
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	void ReloadDone(float FillPercent);
	// The base version only notifies. A subclass sets its count before calling it, as the
	// overheating clip does.
	virtual void ReloadDone_Implementation(float FillPercent);

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Clip")
	void ReloadStarted();
	virtual void ReloadStarted_Implementation();

	UFUNCTION(BlueprintCallable, Category = "Clip")
	void BroadcastClipStatusChanged();

private:
	// Every clip class gives its own count, reload time and speed; one that does not answers
	// neutrally (no bullets, not reloading, no time left, speed 1) and is reported once.
	void ReportMissingOverride(const TCHAR* Function) const;
};

// A heat clip: shots add heat (spend "bullets"), an emptied clip cools down actively, a partly used
// one refills passively after a pause while the trigger is up.
UCLASS(Blueprintable, ClassGroup = (Weapons))
class QUILLARK_API UWeaponOverheatingClip : public UWeaponClip
{
	GENERATED_BODY()

public:
	UWeaponOverheatingClip();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	virtual bool CanStartReloading_Implementation() override;
	virtual bool ConsumeBullets_Implementation(int32 NumBullets) override;
	virtual int32 GetMaxBullets_Implementation() override;
	virtual float GetNumBullets_Implementation() override { return CurrentBullets; }
	virtual float GetReloadSpeedMultplier_Implementation() override;
	virtual float GetReloadTimeRemaining_Implementation() override;
	virtual bool IsReloading_Implementation() override { return bIsActiveReload; }
	virtual void SetMaxBullets_Implementation(int32 NumBullets, bool Reload) override;
	// Percentage is used only when bImmediate is set; a gradual reload runs until the clip is
	// full.
	virtual bool StartReload_Implementation(bool bImmediate, float Percentage) override;

	// The active and passive refill durations, at least 1e-8.
	float GetActiveReloadDuration() const;
	float GetPassiveReloadDuration() const;

	// The size before upgrades; GetMaxBullets gives the limit that the clip's code works with.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Clip")
	int32 MaxBullets = 10;

	// Seconds for a refill from empty, before upgrades, the cooldown modifier and the proficiency
	// factor.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Clip")
	float ReloadTimeActive = 3.f;

	// Read at progress from 0 to 1 and gives the filled share; without a curve the refill is
	// linear.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Clip")
	UCurveFloat* ReloadCurveActive = nullptr;

	// Replicated; the clip's code does not consult it.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Clip")
	bool bUsePassiveReload = true;

	// Seconds for a full refill at curve value 1. At 0 the duration falls to its 1e-8 floor, so
	// unless modifiers add time the clip fills in a single tick.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Clip")
	float ReloadTimePassive = 0.f;

	// Read at the seconds spent refilling; its value multiplies the rate, so 0 halts the refill.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Clip")
	UCurveFloat* ReloadCurvePassive = nullptr;

	// Seconds the owner must be idle after a shot before the passive refill begins. Time spent
	// firing does not count, and 0 means no pause.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Clip")
	float ReloadDelayPassive = 10.f;

	// Applies to a gradual StartReload: 4 of 10 remaining bullets become 0 before the refill.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Clip")
	bool bEmptyClipsBeforeReload = false;

	// When set, a shot that empties the clip holds back the active reload until the owner stops
	// firing.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Clip")
	bool bWaitForTriggerReleaseBeforeReload = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Clip")
	float CurrentBullets = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Clip")
	float CurrentReloadDelayPassive = 0.f;

	// Elapsed seconds of the refill under way; the active and passive refills share it.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Clip")
	float CurrentReloadDuration = 0.f;

	// IsReloading returns this, so it stays false during a passive refill and shots remain
	// possible.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Clip")
	bool bIsActiveReload = false;

	// Set on an emptied clip until the owner is idle. IsReloading stays false meanwhile;
	// TickComponent then turns the wait into an active reload.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Clip")
	bool bIsWaitingForTriggerReleaseToReload = false;

protected:
	virtual void ReloadDone_Implementation(float FillPercent) override;
};
