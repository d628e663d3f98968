#pragma once

#include "CoreMinimal.h"
#include "GameActivityOutcome.generated.h"

// How a platform game activity ended, as content reports it.
UENUM(BlueprintType)
enum class EGameActivityOutcome : uint8
{
	Completed = 0,
	Failed = 1,
	Cancelled = 2,
};
