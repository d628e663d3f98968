#include "PlayerControllerTestTypes.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"

AControllerTestGameMode::AControllerTestGameMode()
{
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	GameStateClass = ACorvainGameState::StaticClass();
	DefaultPawnClass = nullptr;
}

void UControllerTestGameInstance::Init()
{
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}

ACheatingControllerTestGameMode::ACheatingControllerTestGameMode()
{
	PlayerControllerClass = ACheatingTestController::StaticClass();
}

APlayerStateControllerTestGameMode::APlayerStateControllerTestGameMode()
{
	PlayerStateClass = ACorvainPlayerState::StaticClass();
}
