#pragma once

#include "CoreMinimal.h"

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogScript, Warning, All);

// A frame of script execution. Only its execution log is here: no script runs headless, yet
// native nodes still tell content makers what went wrong in their graphs.
struct COREUOBJECT_API FFrame
{
	// Posts Message to the Blueprint execution log ("LogScript") at Verbosity.
	static void KismetExecutionMessage(const TCHAR* Message, ELogVerbosity::Type Verbosity);
};
