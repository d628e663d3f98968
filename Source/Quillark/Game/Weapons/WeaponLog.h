#pragma once

#include "CoreMinimal.h"

// Warnings of the weapons: spawn arguments that do not apply, refused remote calls.
DECLARE_LOG_CATEGORY_EXTERN(LogWeapons, Log, All);
