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
