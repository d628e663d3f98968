#include "LayoutCacheTestTypes.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"

ALayoutCacheTestGameMode::ALayoutCacheTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
}

void ULayoutCacheTestGameInstance::Init()
{
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}
