#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnerType.h"
#include "BulletSpawnerTypeSingle.generated.h"

// One plain bullet at the spawn location, along the spawn direction.
UCLASS()
class QUILLARK_API UBulletSpawnerTypeSingle : public UBulletSpawnerType
{
	GENERATED_BODY()

public:
	virtual FSpawnerBulletInstance SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount, const FBulletSpawnData& SpawnData,
		const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection, UObject* WorldContextObject) const override;
};
