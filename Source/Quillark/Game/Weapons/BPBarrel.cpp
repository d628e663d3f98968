/*
 * Asks the gun for a shot on every tick it is firing, and hands shots to the content event
 * together with the frame time saved by the latest firing tick.
 */
#include "Game/Weapons/BPBarrel.h"

#include "Game/Weapons/ModularGun.h"

UBPBarrel::UBPBarrel()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UBPBarrel::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (!IsValid(OwnerGun))
	{
		bFireStarted = false;
		return;
	}
	if (!OwnerGun->IsCurrentlyFiring())
	{
		bFireStarted = false;
		return;
	}
	// Saved before FireShot, because the native FireBullets passes this value to content and drops
	// the shot while it is still 0.
	LastFiringDeltaTime = DeltaTime;
	if (!bFireStarted)
	{
		bFireStarted = true;
		FireStarting();
	}
	OwnerGun->FireShot(FRotator::ZeroRotator);
}

void UBPBarrel::FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	if (LastFiringDeltaTime > 0.f)
	{
		// The leading float selects the content event, not this function again.
		FireBullets(LastFiringDeltaTime, FiringPos, FiringRot, FiringAimDirection, DamageMultiplier, bIsLockedOn);
	}
}

void UBPBarrel::CreateBullet(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	SpawnBullet(FiringPos, FiringRot, FiringAimDirection, DamageMultiplier, bIsLockedOn);
}
