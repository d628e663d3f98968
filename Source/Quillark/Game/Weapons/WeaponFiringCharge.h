/*
 * Adds held-trigger charging to the timing of UWeaponFiringDefault, reusing its windup, cooldown
 * and firing flag. The tick raises TriggerHeldDownTime, shots and stops reset it, and the charge
 * getters turn it or its cached copy into a fraction. BulletsLeftInBurst,
 * DelayUntilNextBurstBullet and bStopPending together carry a charged burst across ticks after the
 * call that began it has returned. The replicated fields are settings, while the transient ones
 * are run-time state that is not sent over the network.
 */
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Weapons/WeaponFiringBehavior.h"
#include "WeaponFiringCharge.generated.h"

class UAkAudioEvent;
class UAkComponent;
class UGameplayEffect;
class UKZWParticleComponent;

// The older charge rule: holding the trigger charges from MinChargeTime to
// MaxChargeTime; a release fires a charged shot (or a burst of them), or a normal one before the
// charge began. Charging shows two particle effects and a sound on the weapon's gun mesh, and
// puts ChargingGameplayEffect on the weapon's owner until the charge ends.
UCLASS(Blueprintable, ClassGroup = (Weapons))
class QUILLARK_API UWeaponFiringCharge : public UWeaponFiringDefault
{
	GENERATED_BODY()

public:
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void StartFiring_Implementation() override;
	virtual void StopFiring_Implementation(bool bCancel) override;

	UFUNCTION(BlueprintPure, Category = "Firing")
	float GetChargePercent() const { return ChargeFraction(CachedTriggerHeldDownTime); }
	UFUNCTION(BlueprintPure, Category = "Firing")
	float GetCurrentChargePercent() const { return ChargeFraction(TriggerHeldDownTime); }
	// Counts from the press, not from MinChargeTime: with the default times, 2 seconds held gives
	// 2 / 3 here but 0.5 in GetCurrentChargePercent.
	UFUNCTION(BlueprintPure, Category = "Firing")
	float GetCurrentRawChargePercent() const { return FMath::Min(TriggerHeldDownTime / MaxChargeTime, 1.f); }
	UFUNCTION(BlueprintPure, Category = "Firing")
	bool IsCharging() const { return bIsCharging; }
	UFUNCTION(BlueprintPure, Category = "Firing")
	bool IsFiring() const { return bIsFiring; }
	UFUNCTION(BlueprintCallable, Category = "Firing")
	void SetMaxChargeTime(float maxChargeTime) { MaxChargeTime = maxChargeTime; }

	UPROPERTY(EditDefaultsOnly, Replicated, BlueprintReadOnly, Category = "Charge")
	float MinChargeTime = 1.f;
	UPROPERTY(EditDefaultsOnly, Replicated, BlueprintReadOnly, Category = "Charge")
	float MaxChargeTime = 3.f;
	UPROPERTY(EditDefaultsOnly, Replicated, BlueprintReadWrite, Category = "Charge")
	bool bFireAtMaxCharge = false;
	// For single shots this takes effect only together with bFireAtMaxCharge; the held time is
	// then kept, so firing repeats after each cooldown.
	UPROPERTY(EditDefaultsOnly, Replicated, BlueprintReadWrite, Category = "Charge")
	bool bFullAutoAtMaxCharge = false;
	// Read only on a release without charge; when false, such a release fires nothing.
	UPROPERTY(EditDefaultsOnly, Replicated, BlueprintReadWrite, Category = "Charge")
	bool bAllowRegularShots = true;
	// Zero or less falls back to a cooldown of 1 / fire rate. In a burst it applies only after the
	// last bullet.
	UPROPERTY(EditDefaultsOnly, Replicated, BlueprintReadOnly, Category = "Charge")
	float ChargedShotCooldownOverride = 3.f;
	// One or less takes the single-shot path; a burst needs at least 2.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Charge")
	int32 BulletsPerChargedShot = 1;
	// Bullets per second inside a charged burst. It is used as a divisor, so it must stay above
	// zero; at 5 the gap is 0.2 seconds before randomness.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Charge")
	float ChargeBurstFireRate = 5.f;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadOnly, Category = "Charge")
	FName ChargingPfx;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadOnly, Category = "Charge")
	FName FullyChargedPfx;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	UKZWParticleComponent* ChargingPC = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	UKZWParticleComponent* FullyChargedPC = nullptr;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Charge")
	TSubclassOf<UGameplayEffect> ChargingGameplayEffect;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadOnly, Category = "Charge")
	UAkAudioEvent* ChargingSound = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	UAkComponent* ChargingSoundComponent = nullptr;
	// The charging effect while it is on the owner; empty otherwise.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	FCorvainGameplayEffectHandle ChargingGameplayEffectHandle;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	bool bIsCharging = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	bool bChargingSoundPlaying = false;
	// Set when the trigger is released while burst bullets remain; StartFiring is refused until
	// the last bullet or a cancel clears it.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	bool bStopPending = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	float TriggerHeldDownTime = 0.f;
	// Keeps the hold time of the last charging tick after TriggerHeldDownTime is reset, so
	// GetChargePercent can still report the charge of the shot just fired.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	float CachedTriggerHeldDownTime = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	int32 BulletsLeftInBurst = 0;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Charge")
	float DelayUntilNextBurstBullet = 0.f;

private:
	float ChargeFraction(float HeldTime) const;
	// Fires a charged or a normal shot; true when it began a burst.
	bool FireShot(bool bCharged);
	void FireBurstBullet();
	void UpdateChargeEffects();
	void StopChargeEffects();
	void ApplyChargingGameplayEffect();
	UKZWParticleComponent* MakeParticles(FName EffectName) const;
};
