/*
 * Turns a bullet's index into an angle, then uses that angle as a place on a circle, a heading in
 * a plane or a heading on a cone around the spawn direction.
 */
#include "Game/Bullets/BulletSpawnerTypeCircle.h"

FSpawnerBulletInstance UBulletSpawnerTypeCircle::SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount,
	const FBulletSpawnData& SpawnData, const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection,
	UObject* WorldContextObject) const
{
	// Also keeps a zero BulletCount away from the division below.
	if (CircleAngle <= 0.f || BulletCount <= 0)
	{
		return Spawn(WorldContextObject, SpawnData, SpawnLocation, SpawnRotation, SpawnDirection);
	}
	const FQuat Turn = SpawnRotation.Quaternion();
	const FVector Right = Turn.GetAxisY();
	const FVector Axis = bIsFan || !bIsHorizontal ? Turn.GetAxisZ() : Turn.GetAxisX();
	const int32 Slot = Mode == EBulletSpawnerTypeCircleMode::CounterClockwise ? BulletCount - BulletIndex - 1 : BulletIndex;
	// Dividing by BulletCount, not BulletCount - 1, keeps a full circle from doubling its first
	// place: 4 bullets over 360 degrees from 0 take 0, 90, 180 and 270, or the reverse when
	// counter-clockwise.
	const float Degrees = CircleAngle / BulletCount * Slot + StartAngle;
	const float Radians = FMath::DegreesToRadians(Degrees);
	if (bIsFan && bIsHorizontal)
	{
		return Spawn(WorldContextObject, SpawnData, SpawnLocation, SpawnRotation, SpawnDirection.RotateAngleAxis(Degrees, Axis));
	}
	if (bIsFan)
	{
		const FVector Direction = SpawnDirection.RotateAngleAxis(FMath::Sin(Radians) * ConeAngle, Axis).RotateAngleAxis(-FMath::Cos(Radians) * ConeAngle, Right);
		return Spawn(WorldContextObject, SpawnData, SpawnLocation, SpawnRotation, Direction);
	}
	const FVector Location = SpawnLocation + Radius * (FMath::Sin(Radians) * Right + FMath::Cos(Radians) * Axis);
	return Spawn(WorldContextObject, SpawnData, Location, SpawnRotation, SpawnDirection);
}
