#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

/** The level runtime's console variables, registered while the module loads. */
namespace LevelRuntimeConsoleVariables
{
	// Whether the biome manager destroys the level-generation actor once it has shut down; the game
	// mode's clean-up then leaves that actor alone.
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarHandleLevelGenBaseActorDestroy;
}
