#pragma once

#include "CoreMinimal.h"

// The menus the HUD opens for its player.
enum class EHUDMenuType : uint8
{
	PauseMenu = 0,
	SystemMenu = 1,
	PhotoModeMenu = 2,
	PeripheralDisconnect = 3,
};
