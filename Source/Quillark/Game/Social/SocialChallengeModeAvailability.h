#pragma once

#include "CoreMinimal.h"
#include "SocialChallengeModeAvailability.generated.h"

// Whether the player may start a daily challenge now.
UENUM(BlueprintType)
enum class ESocialChallengeModeAvailability : uint8
{
	NotUnlocked = 0,
	Unavailable = 1,
	Available = 2,
};
