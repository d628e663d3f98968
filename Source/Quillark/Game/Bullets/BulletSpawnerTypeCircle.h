/*
 * Declares the circle shape, whose two flags choose between moving the bullets' start points and
 * turning their directions.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnerType.h"
#include "BulletSpawnerTypeCircle.generated.h"

// Order in which the slots are filled; the set of angles is the same either way.
UENUM(BlueprintType)
enum class EBulletSpawnerTypeCircleMode : uint8
{
	Clockwise = 0,
	CounterClockwise = 1,
};

// Bullets around a circle, or a fan: in a plane, or on a cone around the spawn direction.
UCLASS()
class QUILLARK_API UBulletSpawnerTypeCircle : public UBulletSpawnerType
{
	GENERATED_BODY()

public:
	virtual FSpawnerBulletInstance SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount, const FBulletSpawnData& SpawnData,
		const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection, UObject* WorldContextObject) const override;

protected:
	// Turns directions and leaves every bullet at the spawn location, so Radius has no effect.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	bool bIsFan = false;

	// A fan spreads flat about the up axis instead of on a cone; a circle pairs the right axis
	// with forward instead of up.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	bool bIsHorizontal = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float Radius = 100.f;

	// Degrees.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float ConeAngle = 10.f;

	// Degrees shared out among the bullets; at zero or less each one flies plainly along the spawn
	// direction.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float CircleAngle = 360.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float StartAngle = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	EBulletSpawnerTypeCircleMode Mode = EBulletSpawnerTypeCircleMode::Clockwise;
};
