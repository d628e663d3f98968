#pragma once

#include "CoreMinimal.h"
#include "BiomeLevelStreamingState.generated.h"

// What a streaming state describes of a group of levels: being loaded, or being shown.
UENUM(BlueprintType)
enum class EStreamingAspect : uint8
{
	Load = 0,
	Visibility = 1,
};

// Where the levels of a group are in that aspect: all away, on their way, or all there.
UENUM(BlueprintType)
enum class EStreamingAspectState : uint8
{
	Away = 0,
	Transitioning = 1,
	Present = 2,
};
