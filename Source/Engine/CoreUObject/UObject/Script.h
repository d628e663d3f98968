#pragma once

#include "CoreMinimal.h"

// Script loops count their iterations on the calling thread; a long native loop that calls
// back into script resets the count so the script is not taken for an endless loop.
COREUOBJECT_API void GInitRunaway();

// Iterations counted since the last reset on this thread.
COREUOBJECT_API int32& GetScriptRunawayCounter();
