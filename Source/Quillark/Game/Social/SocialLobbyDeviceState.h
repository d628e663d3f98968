#pragma once

#include "CoreMinimal.h"
#include "SocialLobbyDeviceState.generated.h"

// Where a lobby device is in its use: the states after Active are a player using it.
UENUM(BlueprintType)
enum class ESocialLobbyDeviceState : uint8
{
	Inactive = 0,
	Disabled = 1,
	Active = 2,
	Interacting = 3,
	EnteringDevice = 4,
	LeavingDevice = 5,
	WaitingForClientJoin = 6,
};
