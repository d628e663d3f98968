/*
 * Spreads the barrels evenly about the firing point and spawns one bullet at each position, so the
 * group stays centred whatever its size.
 */
#include "Game/Weapons/SideBySideBarrel.h"

#include "Math/RotationMatrix.h"

float USideBySideBarrel::LateralOffset(int32 Index, int32 Count, float Distance)
{
	const int32 Step = (Index + (Index % 2)) / 2;
	const float Side = (Index % 2 == 0) ? -1.f : 1.f;
	// An even Count has no middle barrel, so the whole row shifts by half a spacing: 4 barrels 50
	// apart come out at -25, 25, -75, 75.
	const float Centre = (Count % 2 == 0) ? Distance / 2.f : 0.f;
	return Side * Step * Distance - Centre;
}

void USideBySideBarrel::ForEachBarrelPosition(const FVector& FiringPos, const FRotator& FiringRot, int32 Count, float Distance, TFunctionRef<void(const FVector&)> Visit)
{
	if (Count < 1)
	{
		return;
	}
	const FVector Right = FRotationMatrix(FiringRot).GetScaledAxis(EAxis::Y);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Visit(FiringPos + Right * LateralOffset(Index, Count, Distance));
	}
}

void USideBySideBarrel::FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	ForEachBarrelPosition(FiringPos, FiringRot, BulletCount, BarrelDistance,
		[&](const FVector& Position) { SpawnBullet(Position, FiringRot, FiringAimDirection, DamageMultiplier, bIsLockedOn); });
}

void USideBySideBarrel::MergeBarrels(const UGunBarrel* Other)
{
	const USideBySideBarrel* Side = Cast<USideBySideBarrel>(Other);
	if (Side == nullptr)
	{
		return;
	}
	// Merging two double barrels gives 2 + 2 - 1 = 3 bullets.
	BulletCount += Side->BulletCount - 1;
	BarrelDistance = (Side->BarrelDistance + BarrelDistance) / 2.f;
}
