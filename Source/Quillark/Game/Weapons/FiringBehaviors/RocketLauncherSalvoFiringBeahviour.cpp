/*
 * Turns one trigger into single beacon requests or salvos of rockets. StartFiring and StopFiring
 * mostly switch state, while the tick runs the cooldown and both windups, picks the kind of shot
 * and broadcasts it; StopFiring itself broadcasts just the trigger-up beacon. A salvo once begun
 * runs to its last rocket, and a stop asked for meanwhile waits in bStopPending. At rest the tick
 * switches itself off, and StartFiring switches it on again.
 */
#include "Game/Weapons/FiringBehaviors/RocketLauncherSalvoFiringBeahviour.h"

#include "Game/Player/InputTriggerTypes.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Net/UnrealNetwork.h"

void URocketLauncherSalvoFiringBeahviour::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Tuning values are replicated; cooldown, windups and salvo progress are kept by each machine
	// for itself.
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, SalvoRocketCount);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, bRocketFullAuto);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, SalvoFireRate);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, RocketFireRate);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, BeaconWindupTime);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, bBeaconFullAuto);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, BeaconFireRate);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, bBeaconFireOnTriggerUp);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, bBeaconFireOnTriggerDown);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, RocketWindupTime);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, bResetCooldownOnStopFiring);
	DOREPLIFETIME(URocketLauncherSalvoFiringBeahviour, BeaconFireRateRandomnessMultiplier);
}

// An owner that is no player, or a state index out of range, counts as not held, so the shot falls
// back to rockets.
bool URocketLauncherSalvoFiringBeahviour::IsSecondaryFireHeld() const
{
	const APlayerWeapon* Weapon = Cast<APlayerWeapon>(GetOwner());
	const APlayerCharacter* Player = Weapon != nullptr ? Cast<APlayerCharacter>(Weapon->CachedOwnerCharacter) : nullptr;
	if (!IsValid(Player))
	{
		return false;
	}
	const TArray<FInputTriggerState>& States = Player->GetTriggerDataRight().Settings.States;
	if (!States.IsValidIndex(Player->FireTriggerStateIndex))
	{
		return false;
	}
	return (States[Player->FireTriggerStateIndex].StateFlags & static_cast<uint8>(EInputTriggerStateFlags::SecondaryFire)) != 0;
}

// Exact opposite of IsRocketShot. A running salvo outranks the input, so going to the secondary
// state halfway does not turn the remaining rockets into beacons.
bool URocketLauncherSalvoFiringBeahviour::IsBeaconShot() const
{
	return !bFiringSalvo && IsSecondaryFireHeld();
}

bool URocketLauncherSalvoFiringBeahviour::IsRocketShot() const
{
	return bFiringSalvo || !IsSecondaryFireHeld();
}

void URocketLauncherSalvoFiringBeahviour::RequestBeacon()
{
	// The factor lies between 1 - R and 1 + R: with a rate of 1 and R at 0.2, the rate is 0.8 to
	// 1.2 and the cooldown 1.25 to about 0.83 seconds.
	const float R = BeaconFireRateRandomnessMultiplier;
	const float Rate = BeaconFireRate * (FMath::FRand() * 2.f * R + (1.f - R));
	Cooldown = 1.f / Rate;
	CurrentFireRate = Rate;
	OnRequestFire.Broadcast(this);
}

void URocketLauncherSalvoFiringBeahviour::StartFiring_Implementation()
{
	// A press made while a stop is pending is dropped, not remembered.
	if (bStopPending || bIsFiring)
	{
		return;
	}
	BeaconWindupTimeLeft = FMath::Min(BeaconWindupTime, BeaconWindupTimeLeft);
	bIsFiring = true;
	SetComponentTickEnabled(true);
	Super::StartFiring_Implementation();
}

void URocketLauncherSalvoFiringBeahviour::StopFiring_Implementation(bool bCancel)
{
	if (bFiringSalvo)
	{
		bStopPending = true;
		return;
	}
	if (!bIsFiring)
	{
		return;
	}
	bIsFiring = false;
	// The reset has to come before the trigger-up check, which needs a finished cooldown.
	if (bResetCooldownOnStopFiring)
	{
		Cooldown = 0.f;
	}
	if (bBeaconFireOnTriggerUp && !bHasFiredBeacons && !bHasFiredRockets && Cooldown <= 0.f)
	{
		RequestBeacon();
	}
	Super::StopFiring_Implementation(bCancel);
}

void URocketLauncherSalvoFiringBeahviour::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	Cooldown = FMath::Max(0.f, Cooldown - DeltaTime);
	if (!bIsFiring)
	{
		bHasReleasedTrigger = true;
		// Rest restores the windup: of 0.1 seconds, a hold of 0.04 leaves 0.06, and 0.04 of rest
		// brings back 0.1.
		BeaconWindupTimeLeft = FMath::Min(BeaconWindupTimeLeft + DeltaTime, BeaconWindupTime);
		RocketWindupTimeLeft = FMath::Min(RocketWindupTimeLeft + DeltaTime, RocketWindupTime);
	}
	const bool bRocketShot = IsRocketShot();
	// Going from beacon to rockets drops the beacon's cooldown.
	if (!bFiringSalvo && bLastWasBeacon && bRocketShot)
	{
		Cooldown = 0.f;
	}
	if (!bFiringSalvo && bIsFiring)
	{
		if (!bRocketShot)
		{
			BeaconWindupTimeLeft = FMath::Clamp(BeaconWindupTimeLeft - DeltaTime, 0.f, BeaconWindupTime);
			if (bBeaconFireOnTriggerDown && BeaconWindupTimeLeft <= 0.f && Cooldown <= 0.f && (bBeaconFullAuto || bHasReleasedTrigger))
			{
				bLastWasBeacon = true;
				bHasReleasedTrigger = false;
				if (bHasFiredRockets)
				{
					StopFiring(false);
				}
				else if (!bHasFiredBeacons || bBeaconFullAuto)
				{
					bHasFiredBeacons = true;
					RequestBeacon();
				}
			}
		}
		else
		{
			RocketWindupTimeLeft = FMath::Clamp(RocketWindupTimeLeft - DeltaTime, 0.f, RocketWindupTime);
			// The change of kind counts as a release, so a held trigger can go on to a salvo
			// without full auto.
			if (bLastWasBeacon)
			{
				bLastWasBeacon = false;
				bHasReleasedTrigger = true;
			}
			if (RocketWindupTimeLeft <= 0.f && Cooldown <= 0.f && (bRocketFullAuto || bHasReleasedTrigger))
			{
				BulletsLeftInSalvo = SalvoRocketCount;
				bHasReleasedTrigger = false;
				bFiringSalvo = true;
				bHasFiredRockets = true;
			}
		}
	}

	if (bFiringSalvo)
	{
		// The delay is 0 when a salvo begins, so the first rocket leaves in this same tick. One
		// rocket a tick is the limit: the default rate asks for 0.01 seconds, but at 60 frames a
		// second they leave 1/60 apart.
		DelayUntilNextRocket = FMath::Max(0.f, DelayUntilNextRocket - DeltaTime);
		if (DelayUntilNextRocket <= 0.f)
		{
			OnRequestFire.Broadcast(this);
			BulletsLeftInSalvo -= 1;
			if (BulletsLeftInSalvo > 0)
			{
				DelayUntilNextRocket = 1.f / SalvoFireRate;
				CurrentFireRate = SalvoFireRate;
				Cooldown = 0.f;
			}
			else
			{
				Cooldown = 1.f / RocketFireRate;
				CurrentFireRate = RocketFireRate;
				// Cleared before the StopFiring calls below, which would otherwise just set
				// bStopPending again. If both calls run, the second finds bIsFiring false and
				// returns.
				bFiringSalvo = false;
				DelayUntilNextRocket = 0.f;
				if (bStopPending)
				{
					bStopPending = false;
					StopFiring(false);
				}
				if (!bRocketFullAuto)
				{
					StopFiring(false);
				}
			}
		}
	}

	if (!bIsFiring && !bFiringSalvo)
	{
		bHasFiredBeacons = false;
		bHasFiredRockets = false;
		// Windups and cooldown move only while ticking, so the tick must outlast them. The exact
		// comparison works because Max lands on 0 itself.
		if (BeaconWindupTimeLeft >= BeaconWindupTime && RocketWindupTimeLeft >= RocketWindupTime && Cooldown == 0.f)
		{
			SetComponentTickEnabled(false);
		}
	}
}
