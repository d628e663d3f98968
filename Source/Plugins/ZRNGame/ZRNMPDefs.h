#pragma once

#include "CoreMinimal.h"

// Net update frequencies by preset, one table for the whole game so that replication cost is tuned
// in one place. Preset 0 is the least urgent. A preset outside the table takes its nearest end.
ZRNGAME_API float ZRNMPDefs_GetNetUpdateFrequency(int32 Preset);
ZRNGAME_API float ZRNMPDefs_GetMinNetUpdateFrequency(int32 Preset);
