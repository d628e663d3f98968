#pragma once

#include "CoreMinimal.h"
#include "RoomActivationEventType.generated.h"

// Why a room was activated: a player entered it, it lies in a player's open area, or content
// activated it; Deactivation for the manager's deactivation broadcast.
UENUM(BlueprintType)
enum class ERoomActivationEventType : uint8
{
	PlayerActivation = 0,
	AdjacentActivation = 1,
	ArenaActivation = 2,
	ManualActivation = 3,
	Deactivation = 4,
};
