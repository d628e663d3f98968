#include "AudioTestTypes.h"

#include "CorvainGameState.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"

AAudioTestGameMode::AAudioTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}
