/*
 * Starts a game instance through the engine's base Init, passing over UCorvainGameInstance's, and
 * makes the save game it owns.
 */
#include "DebugTestTypes.h"

#include "CorvainSaveGame.h"

void UDebugTestGameInstance::Init()
{
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}

