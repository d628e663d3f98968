#pragma once

#include "CoreMinimal.h"
#include "CorvainFunctionResult.generated.h"

// The two exits of the libraries' branching Blueprint nodes.
UENUM(BlueprintType)
enum class ECorvainFunctionResult : uint8
{
	Success = 0,
	Failure = 1,
};
