#pragma once

#include "CoreMinimal.h"
#include "SocialScoreFilter.generated.h"

// Which rows of a board a page holds: everyone's, or only the player's friends'.
UENUM(BlueprintType)
enum class ESocialScoreFilter : uint8
{
	Global = 0,
	Friends = 1,
};
