/*
 * Fires one parallel bullet from each barrel position and can absorb other side-by-side barrels;
 * any other kind, or null, changes nothing.
 */
#include "Game/Weapons/ConeSideBySideBarrel.h"

#include "Game/Weapons/SideBySideBarrel.h"

void UConeSideBySideBarrel::FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	USideBySideBarrel::ForEachBarrelPosition(FiringPos, FiringRot, BarrelCount, BarrelDistance,
		[&](const FVector& Position) { SpawnBullet(Position, FiringRot, FiringAimDirection, DamageMultiplier, bIsLockedOn); });
}

void UConeSideBySideBarrel::MergeBarrels(const UGunBarrel* Other)
{
	float OtherDistance = 0.f;
	if (const USideBySideBarrel* Side = Cast<USideBySideBarrel>(Other))
	{
		// Merging 2 barrels with 2 gives 3, not 4.
		BarrelCount += Side->BulletCount - 1;
		OtherDistance = Side->BarrelDistance;
	}
	else if (const UConeSideBySideBarrel* ConeSide = Cast<UConeSideBySideBarrel>(Other))
	{
		BarrelCount += ConeSide->BarrelCount - 1;
		OtherDistance = ConeSide->BarrelDistance;
	}
	else
	{
		return;
	}
	// The spacing becomes the mean of both: 50 and 30 give 40.
	BarrelDistance = (OtherDistance + BarrelDistance) / 2.f;
}
