#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DataTable.generated.h"

// A table of rows of one struct type, authored as an asset.
UCLASS(BlueprintType)
class ENGINE_API UDataTable : public UObject
{
	GENERATED_BODY()
};
