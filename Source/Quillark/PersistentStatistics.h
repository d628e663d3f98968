#pragma once

#include "CoreMinimal.h"
#include "PersistentThingStatistics.h"
#include "PersistentStatistics.generated.h"

USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerDeathStatistics
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName Instigator;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 Counter = 0;

	bool operator==(const FPlayerDeathStatistics& Other) const = default;
};

// Lifetime statistics of the player.
USTRUCT(BlueprintType)
struct QUILLARK_API FPersistentStatistics
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 DeathCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FPlayerDeathStatistics> DeathStats;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FPersistentThingStatistics> ThingStats;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FName> RoomsExplored;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int64 MoneyCollected = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 MaxAdrenalineReached = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 SuccessfulReloadMinigames = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 CurseCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 ParasiteCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 PlayTimeSeconds = 0;

	bool operator==(const FPersistentStatistics& Other) const = default;
};
