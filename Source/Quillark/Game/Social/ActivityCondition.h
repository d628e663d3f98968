#pragma once

#include "CoreMinimal.h"
#include "Game/Social/ActivitiesData.h"
#include "ActivityCondition.generated.h"

class UActivitiesManager;

// What every condition and sub-task of an activity has: its platform task name, the trophy it
// completes and whether it gates the start or the completion.
USTRUCT(BlueprintType)
struct QUILLARK_API FActivityBaseTask
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName TaskId;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName TrophyId;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	EConditionEvent Event = EConditionEvent::Complete;

	// Runtime only: rebuilt from the save at start-up, and only ever turns true.
	bool bCompleted = false;
};

// One test against the save game: a persistent flag, a thing counter, a trait level or the rank.
USTRUCT(BlueprintType)
struct QUILLARK_API FActivityCondition : public FActivityBaseTask
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	EConditionType TaskType = EConditionType::Flag;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName Flag;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FName Stat;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	int32 MinValue = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	int32 ResetValue = 0;

	// Tests the condition; once met, its task is ended on the platform and its trophy reported.
	bool Evaluate(UActivitiesManager* Manager, FName ActivityId);
	// The value the condition compares with MinValue (-1 for a thing never counted).
	int32 GetCurrentValue(const UActivitiesManager* Manager) const;
};

// A group of conditions completed together.
USTRUCT(BlueprintType)
struct QUILLARK_API FActivitySubTask : public FActivityBaseTask
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	TArray<FActivityCondition> SubTasks;

	// Tests every open sub-condition; when all are met, the sub-task is recorded and ended.
	bool Evaluate(UActivitiesManager* Manager, FName ActivityId);
};
