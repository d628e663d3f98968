#pragma once

#include "CoreMinimal.h"
#include "Game/Bullets/BulletPatternTypes.h"
#include "UObject/Object.h"
#include "BulletPatternType.generated.h"

class UBulletSpawnerType;

// A bullet pattern: how many bullets its spawner shapes, how often, and the timed events played
// on its bullets and on the running stream.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UBulletPatternType : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	TSubclassOf<UBulletSpawnerType> BulletSpawner;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	int32 BulletCount = 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	float BulletDelay = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	int32 BulletSpawnerRepeatCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	float BulletSpawnerRepeatDelay = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	int32 BulletEventRepeatCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	float BulletEventRepeatDelay = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	TArray<FBulletPatternOnKillSpawnEvent> OnKillEvents;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	TArray<FBulletPatternSpawnEvent> OnActorKilledEvents;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	int32 PatternEventRepeatCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	float PatternEventRepeatDelay = 0.f;

	// The events played on each bullet, in any order; content writes these.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	TArray<FBulletPatternEvent> BulletEvents;

	// The events played on the running stream, in any order.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Pattern")
	TArray<FBulletPatternEvent> PatternEvents;

	virtual void PostLoad() override;

	// Fills the sorted arrays and durations from the two event lists: events in time order (equal
	// times keep the asset's order), each duration the end of the latest event. An event whose
	// time or duration is not a finite number is dropped with a warning.
	void SortEvents();

	// The asset's events in time order.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Pattern")
	TArray<FBulletPatternEvent> SortedBulletEvents;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Pattern")
	TArray<FBulletPatternEvent> SortedPatternEvents;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Pattern")
	float BulletEventDuration = 0.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Pattern")
	float PatternEventDuration = 0.f;
};
