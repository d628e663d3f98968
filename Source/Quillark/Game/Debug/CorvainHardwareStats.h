#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CorvainHardwareStats.generated.h"

// The machine's hardware statistics; a default subobject of the benchmark manager.
UCLASS()
class QUILLARK_API UCorvainHardwareStats : public UObject
{
	GENERATED_BODY()
};
