/*
 * The state lives in two flags and a timer: bIsFiring follows the trigger, bIsCharging marks a
 * charge not yet resolved, and CooldownLeft holds that charge back until it is negative. A charge
 * may therefore be pending while it gains no time, and may outlast the trigger. The settings are
 * read live, while the effect names and the charging sound are used once, in BeginPlay.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletDamage.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "ChargeShot.generated.h"

class UAkAudioEvent;
class UAkComponent;
class UKZWParticleComponent;

// Charges while the trigger is held and fires on release (or by itself at full charge): past the
// minimum charge the shot carries extra damage and bullet speed in proportion to the charge, for
// that one shot only; a cooldown follows each shot.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UChargeShot : public UGunFiringBehavior
{
	GENERATED_BODY()

public:
	UChargeShot();

	virtual void StartFiring() override;
	virtual void StopFiring() override;
	virtual bool IsCurrentlyFiring() const override { return IsFiringAndNotReloading(bIsFiring); }
	virtual float GetAverageFireRate() const override { return 1.f; }
	// One shot per cooldown.
	virtual float GetPeakFireRate() const override { return AtMostAShotAFrame(Cooldown > 0.f ? 1.f / Cooldown : MostFramesPerSecond); }
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Runs from 0 at the minimum charge to 1 at the maximum, and is 0 below the minimum.
	UFUNCTION(BlueprintPure, Category = "Firing")
	float GetChargePercent() const;
	// False during a cooldown, even with the trigger held and a charge waiting.
	UFUNCTION(BlueprintPure, Category = "Firing")
	bool GetIsGunCharging() const { return bIsCharging && CooldownLeft < 0.f; }
	UFUNCTION(BlueprintPure, Category = "Firing")
	bool GetIsGunCoolingDown() const { return CooldownLeft >= 0.f; }
	UFUNCTION(BlueprintPure, Category = "Firing")
	bool GetIsGunFiring() const { return bIsFiring && !bIsCharging && CooldownLeft < 0.f; }

	// None means no effect is created, and ChargingPC stays null.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing|Effects")
	FName ChargingPfx;

	// Shown from the minimum charge up to just below the maximum, with its "phase" parameter
	// following GetChargePercent.
	UPROPERTY(Transient)
	UKZWParticleComponent* ChargingPC = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing|Effects")
	FName ChargedPfx;

	// Takes over from ChargingPC once the charge is full.
	UPROPERTY(Transient)
	UKZWParticleComponent* ChargedPC = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing|Effects")
	UAkAudioEvent* ChargingSound = nullptr;

	UPROPERTY(Transient)
	UAkComponent* ChargingSoundComponent = nullptr;

	// StopChargingEffects also runs on idle ticks; this flag keeps it from stopping a sound that
	// was not started.
	UPROPERTY(Transient)
	bool bChargingSoundPlaying = false;

	// Used only when RegularShootSound is set too; otherwise the gun keeps its own sound.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing|Effects")
	UAkAudioEvent* ChargedShootSound = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing|Effects")
	UAkAudioEvent* RegularShootSound = nullptr;

	// The gun's sound from before this behaviour changed it, put back in EndPlay.
	UPROPERTY(Transient)
	UAkAudioEvent* OriginalShootSound = nullptr;

	// Damage and DamageDuration scale with the charge; the other members are passed on as set.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	FBulletDamage ChargedBulletDamage;

	// The speed factor at full charge; 1 leaves the speed unchanged.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float ChargedBulletSpeedMultiplier = 1.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bIsFiring = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bIsCharging = false;

	// Seconds, capped at MaxChargeTime. It keeps its value after the shot until StartFiring resets
	// it.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float ChargeTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float Cooldown = 0.f;

	// At 0 every shot counts as charged, even after a brief tap.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float MinChargeTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float MaxChargeTime = 2.f;

	// When false, a full charge waits for the trigger to be released.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	bool bFireAtMaxCharge = false;

	// When false, a release below MinChargeTime fires nothing.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	bool bAllowRegularShots = true;

	// Negative while no cooldown runs.
	float CooldownLeft = 0.f;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	void StopChargingEffects();
	void DriveChargingEffects(bool bWasAtMinimum);
	void ReleaseCharge();
	void FireChargedShot();
	UKZWParticleComponent* MakeChargeParticles(FName EffectName) const;
};
