/*
 * Fires a fan of bullets by turning the aim direction once per bullet, with a single bullet going
 * straight along the aim.
 */
#include "Game/Weapons/FanBarrel.h"

float UFanBarrel::FanAngle(int32 Index, int32 Count, float InFiringAngle)
{
	// Three bullets over 30 degrees get -15, 0 and 15. A Count of 1 would divide by zero, so
	// FireBullets handles it earlier.
	return -InFiringAngle / 2.f + Index * InFiringAngle / (Count - 1);
}

void UFanBarrel::FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
{
	if (BulletCount <= 0)
	{
		return;
	}
	if (BulletCount == 1)
	{
		SpawnBullet(FiringPos, FiringRot, FiringAimDirection, DamageMultiplier, bIsLockedOn);
		return;
	}
	const FQuat FiringQuat(FiringRot);
	// In the gun's local frame, yaw and pitch turn about the gun's own axes, not the world's.
	const FVector Local = FiringQuat.Inverse().RotateVector(FiringAimDirection);
	for (int32 Index = 0; Index < BulletCount; ++Index)
	{
		const float Angle = FanAngle(Index, BulletCount, FiringAngle);
		const FRotator Turn = bVertical ? FRotator(Angle, 0.f, 0.f) : FRotator(0.f, Angle, 0.f);
		const FVector Direction = FiringQuat.RotateVector(Turn.RotateVector(Local));
		SpawnBullet(FiringPos, FiringRot, Direction, DamageMultiplier, bIsLockedOn);
	}
}
