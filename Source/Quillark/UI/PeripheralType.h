#pragma once

#include "CoreMinimal.h"
#include "PeripheralType.generated.h"

// The kinds of input device whose loss the peripheral-disconnect screen reports.
UENUM(BlueprintType)
enum class EPeripheralType : uint8
{
	Controller = 0,
	Keyboard = 1,
	Mouse = 2,
};
