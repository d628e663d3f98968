/*
 * Goes straight to UGameInstance's Init, passing over UCorvainGameInstance's, then makes a save.
 */
#include "RelayTestGameInstance.h"

#include "CorvainSaveGame.h"

void URelayTestGameInstance::Init()
{
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}
