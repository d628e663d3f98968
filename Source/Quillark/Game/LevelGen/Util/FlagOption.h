#pragma once

#include "CoreMinimal.h"
#include "FlagOption.generated.h"

// A layout flag of a biome's flag record: off, on, or both (layouts are generated either way).
UENUM(BlueprintType)
enum class EFlagOption : uint8
{
	EFalse = 0,
	ETrue = 1,
	EBoth = 2,
};
