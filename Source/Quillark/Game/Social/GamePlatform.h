#pragma once

#include "CoreMinimal.h"
#include "GamePlatform.generated.h"

// The platform a player plays on.
UENUM(BlueprintType)
enum class EGamePlatform : uint8
{
	None = 0,
	Epic = 1,
	Steam = 2,
};
