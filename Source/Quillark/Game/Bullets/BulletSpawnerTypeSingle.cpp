/*
 * Passes its arguments straight to Spawn, so the bullet and repeat indices make no difference to
 * where a bullet goes.
 */
#include "Game/Bullets/BulletSpawnerTypeSingle.h"

FSpawnerBulletInstance UBulletSpawnerTypeSingle::SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount,
	const FBulletSpawnData& SpawnData, const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection,
	UObject* WorldContextObject) const
{
	return Spawn(WorldContextObject, SpawnData, SpawnLocation, SpawnRotation, SpawnDirection);
}
