#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunComponent.h"
#include "WeaponFiringBehavior.generated.h"

class UCurveFloat;
class UWeaponFiringBehavior;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FWeaponFiringRuleNotify, UWeaponFiringBehavior*, FiringRule);

// The older, delegate-driven firing rules: they fire nothing themselves but time the
// shots and ask their listeners to fire (OnRequestFire). Tick only while they have work to do.
UCLASS(Abstract, Blueprintable, ClassGroup = (Weapons))
class QUILLARK_API UWeaponFiringBehavior : public UGunComponent
{
	GENERATED_BODY()

public:
	UWeaponFiringBehavior();

	UFUNCTION(BlueprintPure, Category = "Firing")
	float GetCurrentFireRate() const { return CurrentFireRate; }

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Firing")
	void StartFiring();
	virtual void StartFiring_Implementation();

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Firing")
	void StopFiring(bool bCancel);
	virtual void StopFiring_Implementation(bool bCancel);

	UPROPERTY(BlueprintAssignable, Category = "Firing")
	FWeaponFiringRuleNotify OnRequestFire;

	UPROPERTY(BlueprintAssignable, Category = "Firing")
	FWeaponFiringRuleNotify OnStartFiring;

	UPROPERTY(BlueprintAssignable, Category = "Firing")
	FWeaponFiringRuleNotify OnStopFiring;

	UPROPERTY(BlueprintAssignable, Category = "Firing")
	FWeaponFiringRuleNotify OnRequestStopAudioBurst;

	// Shots per second of the last timed shot.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float CurrentFireRate = 0.f;

protected:
	// The owner weapon's fire-rate factor (1 without one) times a uniform factor in [1 - m, 1 + m].
	float DrawRateFactor(float RandomnessMultiplier) const;
};

// Automatic or single fire with windup, cooldown, random rate and a rate curve over firing time.
UCLASS(Blueprintable, ClassGroup = (Weapons))
class QUILLARK_API UWeaponFiringDefault : public UWeaponFiringBehavior
{
	GENERATED_BODY()

public:
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void StartFiring_Implementation() override;
	virtual void StopFiring_Implementation(bool bCancel) override;
	virtual bool IsReadyToFire() const { return WindupTimeLeft <= 0.f && Cooldown <= 0.f; }

	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float WindupTime = 0.f;

	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float FireRate = 5.f;

	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float FireRateRandomnessMultiplier = 0.f;

	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	UCurveFloat* FireRateMultiplierCurve = nullptr;

	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	bool bResetCooldownOnStopFiring = false;

	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	bool bFullAuto = true;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float WindupTimeLeft = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float Cooldown = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bIsFiring = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bHasReleasedTrigger = true;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float FiringTime = 0.f;

protected:
	// Windup and cooldown bookkeeping of one tick.
	void AdvanceWindupAndCooldown(float DeltaTime);
	// The default start and stop, without a subclass's own guards.
	void DefaultStartFiring();
	void DefaultStopFiring();
};

// Bursts of BulletsPerBurst bullets with DelayBetweenBursts between them; a stop waits for the
// burst's end.
UCLASS(Blueprintable, ClassGroup = (Weapons))
class QUILLARK_API UWeaponFiringBurst : public UWeaponFiringDefault
{
	GENERATED_BODY()

public:
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void StartFiring_Implementation() override;
	virtual void StopFiring_Implementation(bool bCancel) override;

	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	int32 BulletsPerBurst = 3;

	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float DelayBetweenBursts = 2.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bFiringBurst = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bStopPending = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	int32 BulletsLeftInBurst = 0;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float DelayUntilNextBullet = 0.f;
};
