#pragma once

#include "CoreMinimal.h"
#include "OnlineStatus.generated.h"

// What a friend's presence says: away, online, or playing this game.
UENUM(BlueprintType)
enum class EOnlineStatus : uint8
{
	Offline = 0,
	Online = 1,
	InGame = 2,
};
