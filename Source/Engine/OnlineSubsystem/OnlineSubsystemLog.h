/*
 * Declares the LogOnline category for the code that includes it.
 */
#pragma once

#include "CoreMinimal.h"

ONLINESUBSYSTEM_API DECLARE_LOG_CATEGORY_EXTERN(LogOnline, Log, All);
