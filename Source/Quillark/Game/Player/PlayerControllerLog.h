#pragma once

#include "CoreMinimal.h"

// Warnings of the player controller: its co-op set-up, server calls it refused.
DECLARE_LOG_CATEGORY_EXTERN(LogCorvainPlayerController, Log, All);
