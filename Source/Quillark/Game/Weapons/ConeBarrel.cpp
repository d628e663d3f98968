/*
 * Spreads the bullets of a shot at random around the aim, each with its own draw, and reports the
 * cone's angle as the spread.
 */
#include "Game/Weapons/ConeBarrel.h"

FVector2D UConeBarrel::GetCurrentSpread(bool bIsLockedOn) const
{
	// A single bullet flies straight along the aim, so it has no spread to report.
	if (BulletCount == 1)
	{
		return FVector2D::ZeroVector;
	}
	const float Spread = MaxFiringAngle * (bIsLockedOn ? AccurateSpreadMultiplier : 1.f);
	return FVector2D(Spread, Spread);
}

FVector UConeBarrel::DrawConeDirection(const FRotator& FiringRot, const FVector& FiringAimDirection, float MaxAngle, float Multiplier)
{
	const float Theta = FMath::Rand() * 2.f * PI / 32767.f;
	const float Radius = FMath::Rand() / 32767.f * MaxAngle;
	// Sine goes to pitch and cosine to yaw: Theta 0 with Radius 10 and Multiplier 0.5 turns the
	// bullet 5 degrees in yaw only.
	const FRotator Deviation(FMath::Sin(Theta) * Radius * Multiplier, FMath::Cos(Theta) * Radius * Multiplier, 0.f);
	const FQuat FiringQuat(FiringRot);
	// The aim may differ from FiringRot, so it is taken into that frame, deviated there and turned
	// back.
	const FVector Local = FiringQuat.Inverse().RotateVector(FiringAimDirection);
	return (FiringQuat * FQuat(Deviation)).RotateVector(Local);
}

void UConeBarrel::FireBullets(const FVector& FiringPos, const FRotator& FiringRot, const FVector& FiringAimDirection, float DamageMultiplier, bool bIsLockedOn)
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
	const float Multiplier = bIsLockedOn ? AccurateSpreadMultiplier : 1.f;
	for (int32 Index = 0; Index < BulletCount; ++Index)
	{
		const FVector Direction = DrawConeDirection(FiringRot, FiringAimDirection, MaxFiringAngle, Multiplier);
		SpawnBullet(FiringPos, FiringRot, Direction, DamageMultiplier, bIsLockedOn);
	}
}
