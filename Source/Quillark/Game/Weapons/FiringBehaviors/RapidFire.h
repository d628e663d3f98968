#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "RapidFire.generated.h"

// Automatic fire at FireRate (each interval scaled by a random factor) after a spin-up that
// recovers while the trigger rests. At most one shot a frame; an overshoot is not carried over.
// Idle, it switches its own tick off.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API URapidFire : public UGunFiringBehavior
{
	GENERATED_BODY()

public:
	virtual void StartFiring() override;
	virtual void StopFiring() override;
	virtual bool IsCurrentlyFiring() const override { return IsFiringAndNotReloading(bIsFiring); }
	virtual float GetAverageFireRate() const override { return FireRate; }
	// The shortest random interval; a shot a press too when a release resets the cooldown.
	virtual float GetPeakFireRate() const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintPure, Category = "Firing")
	bool CanFireBulletNow() const { return WindupTimeLeft <= 0.f && Cooldown <= 0.f; }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bIsFiring = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float WindupTime = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float WindupTimeLeft = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float Cooldown = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float FireRate = 5.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float FireRateRandomnessMultiplier = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	bool bResetCooldownOnStopFiring = false;
};
