#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnerType.h"
#include "BulletSpawnerTypeNearbyEnemies.generated.h"

class AEnemyBase;

// One bullet at a time towards a random living enemy near where the pattern started; each enemy
// is picked once. Every stream keeps its own object, so its own list.
UCLASS()
class QUILLARK_API UBulletSpawnerTypeNearbyEnemies : public UBulletSpawnerType
{
	GENERATED_BODY()

public:
	virtual FSpawnerBulletInstance SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount, const FBulletSpawnData& SpawnData,
		const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection, UObject* WorldContextObject) const override;
	virtual bool NeedsInstance() const override { return true; }

protected:
	UPROPERTY(EditDefaultsOnly, Category = "Spawner")
	float MaxDistance = 1000.f;

	UPROPERTY(BlueprintReadOnly, Category = "Spawner")
	TArray<AEnemyBase*> NearbyEnemies;

	UPROPERTY(BlueprintReadOnly, Category = "Spawner")
	bool bIsInitialized = false;

private:
	// The next usable enemy, drawn at random and taken off the list; null when none is left.
	AEnemyBase* DrawEnemy();
};
