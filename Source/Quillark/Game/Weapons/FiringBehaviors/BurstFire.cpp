/*
 * StartFiring only arms a burst; TickComponent runs down the windup and DelayUntilNextBullet and
 * fires once both are zero. When a release is required, the last shot clears bBurstRequested but
 * leaves bIsFiring set. The repeated StartFiring calls of a held trigger then do nothing until
 * StopFiring clears both flags.
 */
#include "Game/Weapons/FiringBehaviors/BurstFire.h"

#include "Game/Weapons/ModularGun.h"

void UBurstFire::StartFiring()
{
	if (bIsFiring || bBurstRequested)
	{
		return;
	}
	BulletsLeftInBurst = BulletsPerBurst;
	WindupTimeLeft = WindupTime;
	bIsFiring = true;
	bBurstRequested = true;
	DelayUntilNextBullet = 0.f;
}

void UBurstFire::StopFiring()
{
	bIsFiring = false;
	bBurstRequested = false;
}

float UBurstFire::GetAverageFireRate() const
{
	if (BulletsPerBurst <= 0 || FireRate <= 0.f)
	{
		return 0.f;
	}
	// With 3 bullets at 5 a second and a 0.4 s pause, the cycle is 2 / 5 + 0.4 = 0.8 s, or 3.75
	// shots a second.
	const float CycleTime = (BulletsPerBurst - 1) / FireRate + FMath::Max(DelayBetweenBursts, 1.f / FireRate);
	return CycleTime > 0.f ? BulletsPerBurst / CycleTime : 0.f;
}

float UBurstFire::GetPeakFireRate() const
{
	const float RateModifier = GetFireRateModifier();
	float Peak = MostPressesPerSecond;
	if (BulletsPerBurst > 1)
	{
		Peak = FMath::Max(Peak, FireRate > 0.f ? RateModifier * FireRate : MostFramesPerSecond);
	}
	if (!bRequireTriggerReleaseBetweenBursts)
	{
		Peak = FMath::Max(Peak, DelayBetweenBursts > 0.f ? RateModifier / DelayBetweenBursts : MostFramesPerSecond);
	}
	return AtMostAShotAFrame(Peak);
}

void UBurstFire::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	DelayUntilNextBullet = FMath::Max(0.f, DelayUntilNextBullet - DeltaTime);
	if (!bIsFiring || !bBurstRequested)
	{
		return;
	}
	// With no windup this is negative on any frame with elapsed time, and the shot goes ahead at
	// once.
	const float Windup = WindupTimeLeft - DeltaTime;
	if (Windup < 0.f)
	{
		WindupTimeLeft = 0.f;
	}
	else
	{
		WindupTimeLeft = FMath::Min(WindupTime, Windup);
		if (WindupTimeLeft > 0.f)
		{
			return;
		}
	}
	if (DelayUntilNextBullet > 0.f || !IsValid(OwnerGun))
	{
		return;
	}
	// True also ends the burst after this shot, however many bullets it had left.
	const bool bClipEmpty = ConsumeFromClip();
	OwnerGun->FireShot(FRotator::ZeroRotator);
	--BulletsLeftInBurst;
	const float RateModifier = GetFireRateModifier();
	if (bClipEmpty || BulletsLeftInBurst <= 0)
	{
		if (bRequireTriggerReleaseBetweenBursts)
		{
			bBurstRequested = false;
		}
		else
		{
			BulletsLeftInBurst = BulletsPerBurst;
		}
		DelayUntilNextBullet = DelayBetweenBursts / RateModifier;
	}
	else
	{
		// At a FireRate of 5, a modifier of 2 shortens the wait from 0.2 s to 0.1 s.
		DelayUntilNextBullet = 1.f / (RateModifier * FireRate);
	}
}
