#pragma once

#include "CoreMinimal.h"
#include "PersistentThingStatistics.h"
#include "UObject/ObjectPtr.h"
#include "UpdateThingStatsParams.generated.h"

// Names the thing whose counter changes; its name and type come from Thing when it is valid.
USTRUCT(BlueprintType)
struct QUILLARK_API FUpdateThingStatsParams
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TObjectPtr<UObject> Thing = nullptr;

	FName ThingName;
	EPersistentThingType ThingType = EPersistentThingType::Unknown;
};
