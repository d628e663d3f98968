#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Bullets/BulletSpawnerType.h"
#include "BulletSpawnerTypeBlueprint.generated.h"

// A shape content writes: its Blueprint event places each bullet and spawns it with DoSpawn.
UCLASS(Blueprintable)
class QUILLARK_API UBulletSpawnerTypeBlueprint : public UBulletSpawnerType
{
	GENERATED_BODY()

public:
	using UBulletSpawnerType::SpawnBullet;

	virtual FSpawnerBulletInstance SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount, const FBulletSpawnData& SpawnData,
		const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection, UObject* WorldContextObject) const override;
	// The call's world while a shape call runs; none outside one.
	virtual UWorld* GetWorld() const override;

protected:
	UFUNCTION(BlueprintImplementableEvent, BlueprintPure, Category = "Spawner")
	FSpawnerBulletInstance SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 TotalBulletCount, const FBulletSpawnData& SpawnData,
		FVector SpawnPosition, FRotator SpawnRotation, FVector SpawnDirection) const;

	UFUNCTION(BlueprintPure, Category = "Spawner")
	FSpawnerBulletInstance DoSpawn(FVector SpawnPosition, FRotator SpawnRotation, FVector SpawnDirection) const;

	// The same with its own speed; the change lasts until the next shape call.
	UFUNCTION(BlueprintPure, Category = "Spawner")
	FSpawnerBulletInstance DoSpawnEx(FVector SpawnPosition, FRotator SpawnRotation, FVector SpawnDirection, float Speed) const;

private:
	mutable TWeakObjectPtr<UObject> CallContext;
	mutable FBulletSpawnData CallSpawnData;
};
