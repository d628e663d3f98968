/*
 * Times a weapon's shots and announces each one through OnRequestFire. Starting to fire turns the
 * component's tick on; the tick runs windup and cooldown, decides when a shot is due and turns
 * itself off once all is at rest. The default behavior asks for single shots, while the burst
 * behavior shares its windup, cooldown and start/stop state but replaces the shot logic with a
 * counted series.
 */
#include "Game/Weapons/WeaponFiringBehavior.h"

#include "Curves/CurveFloat.h"
#include "Game/Weapons/PlayerWeapon.h"
#include "Net/UnrealNetwork.h"

UWeaponFiringBehavior::UWeaponFiringBehavior()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

void UWeaponFiringBehavior::StartFiring_Implementation()
{
	OnStartFiring.Broadcast(this);
}

void UWeaponFiringBehavior::StopFiring_Implementation(bool bCancel)
{
	OnStopFiring.Broadcast(this);
}

float UWeaponFiringBehavior::DrawRateFactor(float RandomnessMultiplier) const
{
	const float Modifier = IsValid(OwnerWeapon) ? OwnerWeapon->GetFireRateModifier() : 1.f;
	const float U = FMath::Lerp(1.f - RandomnessMultiplier, 1.f + RandomnessMultiplier, FMath::FRand());
	return Modifier * U;
}

// --- Default -----------------------------------------------------------------------------------

void UWeaponFiringDefault::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UWeaponFiringDefault, WindupTime);
	DOREPLIFETIME(UWeaponFiringDefault, FireRate);
	DOREPLIFETIME(UWeaponFiringDefault, FireRateRandomnessMultiplier);
	DOREPLIFETIME(UWeaponFiringDefault, FireRateMultiplierCurve);
	DOREPLIFETIME(UWeaponFiringDefault, bResetCooldownOnStopFiring);
	DOREPLIFETIME(UWeaponFiringDefault, bFullAuto);
}

void UWeaponFiringDefault::DefaultStartFiring()
{
	if (bIsFiring)
	{
		return;
	}
	// WindupTime may have become shorter since the last tick, so the time left is capped to it.
	WindupTimeLeft = FMath::Min(WindupTime, WindupTimeLeft);
	bIsFiring = true;
	FiringTime = 0.f;
	SetComponentTickEnabled(true);
	// Calls the base version directly, as it only broadcasts; the event itself would lead back
	// here.
	UWeaponFiringBehavior::StartFiring_Implementation();
}

void UWeaponFiringDefault::DefaultStopFiring()
{
	if (!bIsFiring)
	{
		return;
	}
	bIsFiring = false;
	FiringTime = 0.f;
	if (bResetCooldownOnStopFiring)
	{
		Cooldown = 0.f;
	}
	UWeaponFiringBehavior::StopFiring_Implementation(false);
}

void UWeaponFiringDefault::StartFiring_Implementation()
{
	DefaultStartFiring();
}

void UWeaponFiringDefault::StopFiring_Implementation(bool bCancel)
{
	DefaultStopFiring();
}

void UWeaponFiringDefault::AdvanceWindupAndCooldown(float DeltaTime)
{
	// Windup runs down while firing and recovers at the same speed when not. With a WindupTime of
	// 0.5, firing for 0.2 s leaves 0.3, and a pause of 0.1 s brings it back to 0.4.
	WindupTimeLeft += bIsFiring ? -DeltaTime : DeltaTime;
	WindupTimeLeft = FMath::Clamp(WindupTimeLeft, 0.f, WindupTime);
	Cooldown = FMath::Max(Cooldown - DeltaTime, 0.f);
}

void UWeaponFiringDefault::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	AdvanceWindupAndCooldown(DeltaTime);

	bool bTry = false;
	if (bFullAuto)
	{
		bTry = bIsFiring;
	}
	else if (bIsFiring)
	{
		// Without full auto a shot needs a tick spent not firing since the last one, which sets
		// the flag below.
		bTry = bHasReleasedTrigger;
	}
	else
	{
		bHasReleasedTrigger = true;
	}

	if (bTry)
	{
		FiringTime += DeltaTime;
		if (IsReadyToFire())
		{
			CurrentFireRate = DrawRateFactor(FireRateRandomnessMultiplier) * FireRate;
			if (FireRateMultiplierCurve)
			{
				// The floor keeps a curve value of zero or less from making the rate zero or
				// negative before the division below.
				CurrentFireRate *= FMath::Max(FireRateMultiplierCurve->GetFloatValue(FiringTime), 0.0001f);
			}
			bHasReleasedTrigger = false;
			// A rate of 10 shots per second gives 0.1 s. It is set before the broadcast, so
			// listeners already see the new cooldown.
			Cooldown = 1.f / CurrentFireRate;
			OnRequestFire.Broadcast(this);
			if (!bFullAuto)
			{
				StopFiring(false);
			}
		}
	}

	// Ticking goes on after firing stops until windup has recovered and cooldown has run out,
	// since only the tick moves them.
	if (!bIsFiring && WindupTimeLeft >= WindupTime && Cooldown <= 0.f)
	{
		SetComponentTickEnabled(false);
	}
}

// --- Burst -------------------------------------------------------------------------------------

void UWeaponFiringBurst::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UWeaponFiringBurst, BulletsPerBurst);
	DOREPLIFETIME(UWeaponFiringBurst, DelayBetweenBursts);
}

void UWeaponFiringBurst::StartFiring_Implementation()
{
	// A start during a burst that is waiting to stop is dropped, not queued.
	if (bStopPending || bIsFiring)
	{
		return;
	}
	DefaultStartFiring();
}

void UWeaponFiringBurst::StopFiring_Implementation(bool bCancel)
{
	// A burst under way is finished first; the tick carries out the stop after the last bullet.
	if (bFiringBurst)
	{
		bStopPending = true;
		return;
	}
	DefaultStopFiring();
}

void UWeaponFiringBurst::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	// The burst's own tick: the default rule's bookkeeping without its shot.
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	AdvanceWindupAndCooldown(DeltaTime);

	if (!bFiringBurst)
	{
		if (!bIsFiring)
		{
			if (!bFullAuto)
			{
				bHasReleasedTrigger = true;
			}
		}
		else if (IsReadyToFire() && (bFullAuto || bHasReleasedTrigger))
		{
			// The delay is normally 0 at this point, so the first bullet leaves in this same tick.
			BulletsLeftInBurst = BulletsPerBurst;
			bFiringBurst = true;
			bHasReleasedTrigger = false;
		}
	}

	if (bFiringBurst)
	{
		DelayUntilNextBullet = FMath::Max(DelayUntilNextBullet - DeltaTime, 0.f);
		// A single check and not a loop, so at most one bullet leaves per tick, however long the
		// frame.
		if (DelayUntilNextBullet <= 0.f)
		{
			BulletsLeftInBurst -= 1;
			const float R = DrawRateFactor(FireRateRandomnessMultiplier) * FireRate;
			DelayUntilNextBullet = 1.f / (FireRate * R);
			CurrentFireRate = 1.f / DelayUntilNextBullet;
			Cooldown = 0.f;
			OnRequestFire.Broadcast(this);
			if (BulletsLeftInBurst <= 0)
			{
				Cooldown = DelayBetweenBursts / R;
				CurrentFireRate = 1.f / Cooldown;
				// Has to be cleared before the stops below, or StopFiring would take the burst as
				// still running and only mark a stop as pending.
				bFiringBurst = false;
				DelayUntilNextBullet = 0.f;
				if (bStopPending)
				{
					bStopPending = false;
					DefaultStopFiring();
				}
				// After a pending stop was carried out above this changes nothing, as
				// DefaultStopFiring returns early when not firing.
				if (!bFullAuto)
				{
					StopFiring(false);
				}
			}
		}
	}
	else
	{
		// Sent on every tick without a burst under way, so listeners must cope with repeats.
		OnRequestStopAudioBurst.Broadcast(this);
	}

	if (!bIsFiring && !bFiringBurst && WindupTimeLeft >= WindupTime && Cooldown <= 0.f)
	{
		SetComponentTickEnabled(false);
	}
}
