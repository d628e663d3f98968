/*
 * Fires repeatedly while held, once the windup is spent and Cooldown has run out. The component
 * switches its own tick off when idle, and StartFiring switches it on again.
 */
#include "Game/Weapons/FiringBehaviors/RapidFire.h"

#include "Game/Weapons/ModularGun.h"

void URapidFire::StartFiring()
{
	WindupTimeLeft = FMath::Min(WindupTime, WindupTimeLeft);
	bIsFiring = true;
	SetComponentTickEnabled(true);
}

void URapidFire::StopFiring()
{
	bIsFiring = false;
	if (bResetCooldownOnStopFiring)
	{
		Cooldown = 0.f;
	}
}

float URapidFire::GetPeakFireRate() const
{
	// The fastest random draw sets the peak: 8 shots a second with a randomness of 0.25 gives 10.
	const float Held = FireRate > 0.f ? GetFireRateModifier() * (1.f + FMath::Max(0.f, FireRateRandomnessMultiplier)) * FireRate : MostFramesPerSecond;
	return AtMostAShotAFrame(bResetCooldownOnStopFiring ? FMath::Max(Held, MostPressesPerSecond) : Held);
}

void URapidFire::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The windup recovers at the rate it was spent, so a short release costs only its own length.
	WindupTimeLeft += bIsFiring ? -DeltaTime : DeltaTime;
	WindupTimeLeft = WindupTimeLeft < 0.f ? 0.f : FMath::Min(WindupTimeLeft, WindupTime);
	Cooldown = FMath::Max(0.f, Cooldown - DeltaTime);

	if (bIsFiring && WindupTimeLeft <= 0.f && Cooldown <= 0.f && IsValid(OwnerGun))
	{
		ConsumeFromClip();
		OwnerGun->FireShot(FRotator::ZeroRotator);
		Cooldown = 1.f / (GetFireRateModifier() * DrawRateFactor(FireRateRandomnessMultiplier) * FireRate);
	}
	// Ticking must go on after release until windup and cooldown have both settled, or they would
	// freeze partway.
	if (!bIsFiring && WindupTime <= WindupTimeLeft && Cooldown == 0.f)
	{
		SetComponentTickEnabled(false);
	}
}
