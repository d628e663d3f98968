/*
 * Declares the log category through which command script faults are reported.
 */
#pragma once

#include "CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogCommandScript, Log, All);
