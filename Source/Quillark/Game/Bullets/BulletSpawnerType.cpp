/*
 * Gives shapes their shared route to the bullet manager: a concrete shape works out a location and
 * direction, then hands them to Spawn.
 */
#include "Game/Bullets/BulletSpawnerType.h"

#include "Game/Bullets/BulletManager.h"

FSpawnerBulletInstance UBulletSpawnerType::SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount,
	const FBulletSpawnData& SpawnData, const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection,
	UObject* WorldContextObject) const
{
	return FSpawnerBulletInstance();
}

FSpawnerBulletInstance UBulletSpawnerType::Spawn(UObject* WorldContextObject, const FBulletSpawnData& SpawnData, const FVector& Location,
	const FRotator& Rotation, const FVector& Direction)
{
	ABulletManager* Manager = ABulletManager::Get(WorldContextObject);
	// With no manager for the context the handle stays empty, the same answer as a shape that
	// spawns nothing.
	return Manager ? FSpawnerBulletInstance(Manager->SpawnBullet(SpawnData, Location, Rotation, Direction)) : FSpawnerBulletInstance();
}
