#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletSpawnerType.h"
#include "BulletSpawnerTypeLine.generated.h"

UENUM(BlueprintType)
enum class EBulletSpawnerTypeLineMode : uint8
{
	LeftToRight = 0,
	RightToLeft = 1,
	// The centre first, then alternately one step right and one step left.
	InsideOut = 2,
	OutsideIn = 3,
};

// Bullets along a line across the spawn direction, or a fan of directions.
UCLASS()
class QUILLARK_API UBulletSpawnerTypeLine : public UBulletSpawnerType
{
	GENERATED_BODY()

public:
	virtual FSpawnerBulletInstance SpawnBullet(int32 RepeatIndex, int32 RepeatCount, int32 BulletIndex, int32 BulletCount, const FBulletSpawnData& SpawnData,
		const FVector& SpawnLocation, const FRotator& SpawnRotation, const FVector& SpawnDirection, UObject* WorldContextObject) const override;

	// The slot, 0 to BulletCount - 1 from the left, that bullet BulletIndex takes in Mode.
	static int32 GetSlot(EBulletSpawnerTypeLineMode Mode, int32 BulletIndex, int32 BulletCount);

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	bool bIsFan = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float LineWidth = 100.f;

	// Degrees.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	float FanSpreadAngle = 60.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	bool bVertical = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Spawner")
	EBulletSpawnerTypeLineMode Mode = EBulletSpawnerTypeLineMode::LeftToRight;
};
