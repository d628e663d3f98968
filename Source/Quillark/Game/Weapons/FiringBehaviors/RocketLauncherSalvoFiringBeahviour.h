/*
 * Declares a firing behavior whose settings are replicated and whose running state is transient.
 * The settings come in two sets, one for rockets and one for beacons, but both kinds share a
 * single Cooldown and a single bIsFiring. Listeners of a broadcast can ask IsBeaconShot,
 * IsRocketShot and IsLastShotInSalvo which shot they are carrying out.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/WeaponFiringBehavior.h"
#include "RocketLauncherSalvoFiringBeahviour.generated.h"

// The rocket launcher's trigger (the class name is spelled so): beacons while the owning player's
// fire trigger is in a SecondaryFire state, salvos of rockets otherwise. It fires nothing itself:
// every shot is an OnRequestFire broadcast that its listeners carry out (Parts 8.104, 8.126).
UCLASS(Blueprintable, ClassGroup = (Weapons))
class QUILLARK_API URocketLauncherSalvoFiringBeahviour : public UWeaponFiringBehavior
{
	GENERATED_BODY()

public:
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void StartFiring_Implementation() override;
	virtual void StopFiring_Implementation(bool bCancel) override;

	UFUNCTION(BlueprintPure, Category = "Firing")
	bool IsBeaconShot() const;
	UFUNCTION(BlueprintPure, Category = "Firing")
	bool IsRocketShot() const;
	// The count drops only after the broadcast, so listeners in a salvo of four see 4, 3, 2 and 1,
	// and the last one gets true. Outside a salvo it is true as well.
	UFUNCTION(BlueprintPure, Category = "Firing")
	bool IsLastShotInSalvo() const { return BulletsLeftInSalvo < 2; }

	// Compared after each shot, so a count of 1 or less still gives one rocket.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	int32 SalvoRocketCount = 4;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	bool bRocketFullAuto = false;
	// Rockets per second within a salvo; RocketFireRate sets the pause after the salvo's last
	// rocket.
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float SalvoFireRate = 100.f;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float RocketFireRate = 1.f;
	// Set by a tick that finds the trigger up, or by a change from beacon to rockets; cleared by a
	// shot. Without full auto it keeps a held trigger from repeating.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bHasReleasedTrigger = true;
	// Can be false while the button is still down, since a salvo without full auto stops firing by
	// itself.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bIsFiring = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float Cooldown = 0.f;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float BeaconWindupTime = 0.1f;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	bool bBeaconFullAuto = false;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float BeaconFireRate = 1.f;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float BeaconFireRateRandomnessMultiplier = 0.f;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	bool bBeaconFireOnTriggerUp = false;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	bool bBeaconFireOnTriggerDown = true;
	// Counts down while beacons are being fired and back up to BeaconWindupTime at rest; 0 means
	// ready.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float BeaconWindupTimeLeft = 0.f;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	float RocketWindupTime = 0.1f;
	UPROPERTY(EditAnywhere, Replicated, BlueprintReadWrite, Category = "Firing")
	bool bResetCooldownOnStopFiring = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float RocketWindupTimeLeft = 0.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bFiringSalvo = false;
	// A stop that arrived during a salvo; until the salvo ends it also blocks StartFiring.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bStopPending = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	int32 BulletsLeftInSalvo = 0;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	float DelayUntilNextRocket = 0.f;
	// This and bHasFiredRockets describe the current press and are cleared by a tick at rest.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bHasFiredBeacons = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bHasFiredRockets = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Firing")
	bool bLastWasBeacon = false;

private:
	// The owning player's current fire-trigger state carries SecondaryFire.
	bool IsSecondaryFireHeld() const;
	void RequestBeacon();
};
