/*
 * Scatters bullets by two random fractions, which offset either the start point or the direction
 * around the centre.
 */
#include "Game/Bullets/BulletSpawnerTypeRandom.h"

FSpawnerBulletInstance UBulletSpawnerTypeRandom::SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount,
	const FBulletSpawnData& SpawnData, const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection,
	UObject* WorldContextObject) const
{
	// The process-wide generator, not a weapon's seeded stream.
	const float U1 = static_cast<float>(FMath::Rand()) / 32767.f;
	// A separate draw, so the two axes vary independently.
	const float U2 = static_cast<float>(FMath::Rand()) / 32767.f;
	const FQuat Turn = SpawnRotation.Quaternion();
	if (bIsFan)
	{
		// The vertical spread turns about the up axis: designers tuned their patterns on it.
		const FVector Direction = SpawnDirection.RotateAngleAxis(U1 * SpreadAngleVertical - SpreadAngleVertical / 2.f, Turn.GetAxisZ())
									  .RotateAngleAxis(U2 * SpreadAngleHorizontal - SpreadAngleHorizontal / 2.f, Turn.GetAxisY());
		return Spawn(WorldContextObject, SpawnData, SpawnLocation, SpawnRotation, Direction);
	}
	// Taking off half the size centres the area on the spawn location: a U1 of 0.25 with an
	// AreaWidth of 100 moves the start 25 units against the right axis.
	const FVector Location = SpawnLocation + (U1 * AreaWidth - AreaWidth / 2.f) * Turn.GetAxisY() + (U2 * AreaHeight - AreaHeight / 2.f) * Turn.GetAxisZ();
	return Spawn(WorldContextObject, SpawnData, Location, SpawnRotation, SpawnDirection);
}
