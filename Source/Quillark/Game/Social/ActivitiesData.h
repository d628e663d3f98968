#pragma once

#include "CoreMinimal.h"
#include "ActivitiesData.generated.h"

UENUM(BlueprintType)
enum class EActivityStatus : uint8
{
	Unavailable = 0,
	Available = 1,
	Started = 2,
	Completed = 3,
	Cancelled = 4,
	COUNT = 5 UMETA(Hidden),
};

// What a condition reads of the save game.
UENUM(BlueprintType)
enum class EConditionType : uint8
{
	Flag = 0,
	Stat = 1,
	Trait = 2,
	Rank = 3,
};

// Start: gates the start of the activity; Complete: must be met for it to complete.
UENUM(BlueprintType)
enum class EConditionEvent : uint8
{
	Complete = 0,
	Start = 1,
};

UENUM(BlueprintType)
enum class EActivityOutcome : uint8
{
	Completed = 0,
	Failed = 1,
	Cancelled = 2,
};

USTRUCT(BlueprintType)
struct QUILLARK_API FActivityData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	EActivityStatus ActivityStatus = EActivityStatus::Unavailable;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TMap<FName, EActivityStatus> TaskStatus;

	bool operator==(const FActivityData& Other) const = default;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FActivitiesData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	TMap<FName, FActivityData> Activities;

	bool operator==(const FActivitiesData& Other) const = default;
};
