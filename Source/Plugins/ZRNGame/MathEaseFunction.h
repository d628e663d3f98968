#pragma once

#include "CoreMinimal.h"
#include "MathEaseFunction.generated.h"

// How an eased value runs from 0 to 1; the maths library's easing helpers take it. Content
// stores these values, so they never move.
UENUM(BlueprintType)
enum class EMathEaseFunction : uint8
{
	Linear = 0,
	EaseIn = 1,
	EaseOut = 2,
	EaseInOut = 3,
};
