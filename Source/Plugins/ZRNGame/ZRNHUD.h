#pragma once

#include "CoreMinimal.h"
#include "GameFramework/HUD.h"
#include "ZRNHUD.generated.h"

// The in-house HUD base: the engine HUD with a tick, which games' HUDs run their per-frame work
// in; it ticks while the game is paused, as menus need.
UCLASS(Blueprintable)
class ZRNGAME_API AZRNHUD : public AHUD
{
	GENERATED_BODY()

public:
	AZRNHUD();
};
