#pragma once

#include "CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogQuillark, Log, All);
// What the game instance found as it started (the tweakables set, the save parts read and made,
// the online platform, the game's tag names checked): off by default, shown with
// -LogCmds="LogQuillarkStartup Log".
DECLARE_LOG_CATEGORY_EXTERN(LogQuillarkStartup, Warning, All);
