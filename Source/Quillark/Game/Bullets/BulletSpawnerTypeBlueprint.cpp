/*
 * Bridges the native shape call to the Blueprint event. The context and spawn data are parked in
 * mutable members for the length of the call, because DoSpawn and DoSpawnEx receive neither from
 * the graph.
 */
#include "Game/Bullets/BulletSpawnerTypeBlueprint.h"

FSpawnerBulletInstance UBulletSpawnerTypeBlueprint::SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount,
	const FBulletSpawnData& SpawnData, const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection,
	UObject* WorldContextObject) const
{
	CallContext = WorldContextObject;
	CallSpawnData = SpawnData;
	// Without the context argument this resolves to the Blueprint event, not to a recursive call.
	const FSpawnerBulletInstance Result = SpawnBullet(RepeatIndex, RepeatCount, BulletIndex, BulletCount, SpawnData, SpawnLocation, SpawnRotation, SpawnDirection);
	CallContext.Reset();
	return Result;
}

UWorld* UBulletSpawnerTypeBlueprint::GetWorld() const
{
	const UObject* Context = CallContext.Get();
	return Context ? Context->GetWorld() : nullptr;
}

FSpawnerBulletInstance UBulletSpawnerTypeBlueprint::DoSpawn(FVector SpawnPosition, FRotator SpawnRotation, FVector SpawnDirection) const
{
	return Spawn(CallContext.Get(), CallSpawnData, SpawnPosition, SpawnRotation, SpawnDirection);
}

FSpawnerBulletInstance UBulletSpawnerTypeBlueprint::DoSpawnEx(FVector SpawnPosition, FRotator SpawnRotation, FVector SpawnDirection, float Speed) const
{
	// Changes the parked copy, so a plain DoSpawn later in the same event flies at this speed too.
	CallSpawnData.Speed = Speed;
	return DoSpawn(SpawnPosition, SpawnRotation, SpawnDirection);
}
