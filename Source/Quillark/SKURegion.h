#pragma once

#include "CoreMinimal.h"
#include "SKURegion.generated.h"

// Sales regions: the audio region setting and "Corvain.SKUOverride".
UENUM(BlueprintType)
enum class ESKURegion : uint8
{
	Europe = 0,
	America = 1,
	Japan = 2,
	Asia = 3,
	All = 4,
};
