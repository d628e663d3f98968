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

	// The first record of the name (by identity and number), or null.
	FPersistentThingStatistics* FindThingStats(FName Name);
	const FPersistentThingStatistics* FindThingStats(FName Name) const;
	// The first record's Counter, -1 without one.
	int32 GetThingStatsCount(FName Name) const;

	// Adds Count to the record of Name, creating it (Type, both marks set) when the rules allow:
	// nothing in a daily-challenge run; a co-op client creates only client-creatable names.
	// True when the record was written. Does not mark the save game changed.
	bool UpdateThingStats(const UObject* WorldContextObject, FName Name, EPersistentThingType Type, int32 Count, int32* OutOldValue = nullptr, int32* OutNewValue = nullptr);
	// Marks of an existing record; nothing without one.
	void SetThingStatsUpdatedFlag(FName Name, bool bUpdated);
	void ClearThingStatsNewFlag(FName Name);
	void PruneThingStatsDataPoints();

	// Records a co-op client may create: logs, audio logs and a fixed family of interactions.
	static bool IsClientCreatableThingName(FName Name);
	// Whether statistics may be written at all from this context (not during a daily challenge).
	static bool MayWriteThingStats(const UObject* WorldContextObject);
	// Whether the context runs on a co-op client.
	static bool IsClientContext(const UObject* WorldContextObject);
};
