#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Bullets/SpawnerBulletInstance.h"
#include "UObject/Interface.h"
#include "BulletSpawnDataReceiver.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UBulletSpawnDataReceiver : public UInterface
{
	GENERATED_BODY()
};

// Actors and effects spawned from a bullet: they receive its description and, for actors
// spawned with the bullet, its handle.
class QUILLARK_API IBulletSpawnDataReceiver
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintImplementableEvent, Category = "Bullet")
	void SetBulletSpawnData(const FBulletSpawnData& BulletSpawnData);

	UFUNCTION(BlueprintImplementableEvent, Category = "Bullet")
	void SetBulletInstance(const FSpawnerBulletInstance& BulletInstance);
};
