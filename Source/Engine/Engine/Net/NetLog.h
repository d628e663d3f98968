/*
 * Declares the log category that the networking code writes to.
 */
#pragma once

#include "CoreMinimal.h"

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogNet, Log, All);
