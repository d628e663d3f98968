#pragma once

#include "CoreMinimal.h"
#include "PersistentThingStatCounter.h"
#include "PersistentThingStatistics.generated.h"

UENUM(BlueprintType)
enum class EPersistentThingType : uint8
{
	Unknown = 0,
	Item = 1,
	Device = 2,
	Enemy = 3,
	EnemyBoss = 4,
	Death = 5,
	RoomExplored = 6,
	Currency = 7,
	Curse = 8,
	Parasite = 9,
	WeaponKill = 10,
};

// One counter record per thing, with its history of counts.
USTRUCT(BlueprintType)
struct QUILLARK_API FPersistentThingStatistics
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName ThingName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	EPersistentThingType ThingType = EPersistentThingType::Unknown;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FDateTime TimeStamp;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<int32> TimePlayedDataPoints;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<int32> CounterDataPoints;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 Counter = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bNew = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	bool bUpdated = false;

	// The thing's named statistics, each counted apart from the total; saves made before they
	// were kept read with none.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TArray<FPersistentThingStatCounter> StatCounters;

	bool operator==(const FPersistentThingStatistics& Other) const = default;

	// A new history point opens only once the newest is this old (seconds of play time).
	static constexpr int32 HistoryPointSpan = 30;
	static constexpr int32 MaxHistoryPoints = 120;
	static constexpr int32 HistoryWindow = 3600;

	// Adds Count to the total (time stamp now) and, for a positive Count, to the history at
	// PlayTime: into the newest point when it is younger than the span, else into a new point at
	// the front after pruning.
	void AddCount(int32 Count, int32 PlayTime);
	// Keeps at most MaxHistoryPoints points and only those of the last HistoryWindow seconds.
	void PruneDataPoints(int32 PlayTime);
	// Adds Count to the named statistic (a new one starts at 0); the total and the history stay.
	void AddStatCount(FName StatName, int32 Count);
	// The named statistic's count; -1 when it was never counted.
	int32 GetStatCount(FName StatName) const;
};
