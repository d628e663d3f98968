#pragma once

#include "CoreMinimal.h"

// The wave-function-collapse tool's refusals (bad map values, a wave too large, a block
// replaced by something that is not a block).
DECLARE_LOG_CATEGORY_EXTERN(LogWaveGen, Log, All);
