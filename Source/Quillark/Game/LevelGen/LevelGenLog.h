#pragma once

#include "CoreMinimal.h"

// The level boot's lines: where the map came from ("LevelGen: ..."), and how its rooms streamed
// in and which room each player stands in ("Streaming: ...").
DECLARE_LOG_CATEGORY_EXTERN(LevelGen, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(Streaming, Log, All);
