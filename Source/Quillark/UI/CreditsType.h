#pragma once

#include "CoreMinimal.h"
#include "CreditsType.generated.h"

// The credits files: the base game's and the additional content's, each with a PC variant.
UENUM(BlueprintType)
enum class ECreditsType : uint8
{
	Base = 0,
	DLC = 1,
	PCBASE = 2,
	PCDLC = 3,
};
