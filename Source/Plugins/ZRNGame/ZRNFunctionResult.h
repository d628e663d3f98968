#pragma once

#include "CoreMinimal.h"
#include "ZRNFunctionResult.generated.h"

// The two exits of the in-house branching Blueprint nodes.
UENUM(BlueprintType)
enum class EZRNFunctionResult : uint8
{
	Success = 0,
	Failure = 1,
};
