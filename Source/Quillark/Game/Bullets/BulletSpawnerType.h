#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/SpawnerBulletInstance.h"
#include "UObject/Object.h"
#include "BulletSpawnerType.generated.h"

struct FBulletSpawnData;

/*
 * The shape of a bullet pattern: asked for bullet BulletIndex of BulletCount, it decides where
 * that bullet starts and where it flies, and spawns it through the world's bullet manager.
 * Streams use the class default object unless NeedsInstance asks for one of their own.
 */
UCLASS(Abstract, BlueprintType, Blueprintable)
class QUILLARK_API UBulletSpawnerType : public UObject
{
	GENERATED_BODY()

public:
	// The handle of the bullet spawned, empty when none was.
	virtual FSpawnerBulletInstance SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount, const FBulletSpawnData& SpawnData,
		const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection, UObject* WorldContextObject) const;
	virtual bool NeedsInstance() const { return false; }

protected:
	// One plain bullet through the context's bullet manager.
	static FSpawnerBulletInstance Spawn(UObject* WorldContextObject, const FBulletSpawnData& SpawnData, const FVector& Location, const FRotator& Rotation,
		const FVector& Direction);
};
