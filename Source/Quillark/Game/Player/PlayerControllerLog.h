#pragma once

#include "CoreMinimal.h"

// Warnings of the player controller and the player state: their co-op set-up, server calls they
// refused.
DECLARE_LOG_CATEGORY_EXTERN(LogCorvainPlayerController, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogCorvainPlayerState, Log, All);
