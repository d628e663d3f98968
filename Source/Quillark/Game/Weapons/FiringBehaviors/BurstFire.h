#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/FiringBehaviors/GunFiringBehavior.h"
#include "BurstFire.generated.h"

// Fires BulletsPerBurst shots at FireRate after an optional windup, then pauses for
// DelayBetweenBursts; by default a new burst needs a new press of the trigger.
UCLASS(ClassGroup = (Weapons), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBurstFire : public UGunFiringBehavior
{
	GENERATED_BODY()

public:
	virtual void StartFiring() override;
	// A running burst is abandoned.
	virtual void StopFiring() override;
	virtual bool IsCurrentlyFiring() const override { return IsFiringAndNotReloading(bIsFiring); }
	// Shots per second over a burst cycle: the burst's shots over its duration plus the pause.
	virtual float GetAverageFireRate() const override;
	// Every press starts a fresh burst at once, whatever wait was running: a tapped trigger fires
	// a shot a press. Held, the rate within a burst and, when bursts follow without a release,
	// the rate of the wait between them.
	virtual float GetPeakFireRate() const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bIsFiring = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bBurstRequested = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float WindupTime = 0.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float WindupTimeLeft = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float FireRate = 5.f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	int32 BulletsLeftInBurst = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	int32 BulletsPerBurst = 3;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	float DelayBetweenBursts = 0.4f;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float DelayUntilNextBullet = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Firing")
	bool bRequireTriggerReleaseBetweenBursts = true;
};
