#pragma once

#include "CoreMinimal.h"
#include "PersistentThingStatCounter.generated.h"

// A thing's count of one named statistic beside its total (an elite of its kind killed, say).
USTRUCT(BlueprintType)
struct QUILLARK_API FPersistentThingStatCounter
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	FName StatName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, SaveGame)
	int32 Counter = 0;

	bool operator==(const FPersistentThingStatCounter& Other) const = default;
};
