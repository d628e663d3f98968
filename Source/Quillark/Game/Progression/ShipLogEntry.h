#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ShipLogEntry.generated.h"

// One entry of the ship's log.
UCLASS(BlueprintType)
class QUILLARK_API UShipLogEntry : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly)
	FName Id;

	UPROPERTY(BlueprintReadOnly)
	FName Group;

	// Position in the log file; orders query results.
	UPROPERTY(BlueprintReadOnly)
	int32 Index = 0;
};
