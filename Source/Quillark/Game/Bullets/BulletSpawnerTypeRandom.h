/*
 * Declares the random shape, whose settings form two pairs, one for start points and one for
 * directions.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnerType.h"
#include "BulletSpawnerTypeRandom.generated.h"

// Bullets at random places of an area across the spawn direction, or in random directions.
UCLASS()
class QUILLARK_API UBulletSpawnerTypeRandom : public UBulletSpawnerType
{
	GENERATED_BODY()

public:
	virtual FSpawnerBulletInstance SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount, const FBulletSpawnData& SpawnData,
		const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection, UObject* WorldContextObject) const override;

protected:
	// Picks the pair in use: the spread angles when set, the area sizes otherwise.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	bool bIsFan = false;

	// Full extent along the rotation's right axis, not a half width.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float AreaWidth = 100.f;

	// Full extent along the rotation's up axis.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float AreaHeight = 100.f;

	// Degrees.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float SpreadAngleVertical = 60.f;

	// Degrees about the rotation's right axis, applied after the vertical turn.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float SpreadAngleHorizontal = 60.f;
};
