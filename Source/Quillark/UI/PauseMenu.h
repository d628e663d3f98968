#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "PauseMenu.generated.h"

// A menu screen the HUD opens over the game (pause, system, photo mode, a lost peripheral); its
// look and behaviour are content.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UPauseMenu : public UZRNScreenWidget
{
	GENERATED_BODY()
};
