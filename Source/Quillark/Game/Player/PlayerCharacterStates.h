#pragma once

// What the player character's private state is made of: the auto-pilot's record and the types
// of its own members.

#include "Containers/Array.h"
#include "CorvainGeometryUtil.h"
#include "CorvainSaveGameTypes.h"
#include "Delegates/Delegate.h"
#include "Engine/HitResult.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "Game/Player/InputTriggerTypes.h"
#include "Game/Player/LedgeSearchMemo.h"
#include "Game/Player/PlayerAutoPilotState.h"
#include "Kismet/KismetMathLibrary.h"
#include "Logging/LogRateLimiter.h"
#include "UObject/WeakObjectPtr.h"

class ACorvainPlayerController;
class UCinematicManagerComponent;
