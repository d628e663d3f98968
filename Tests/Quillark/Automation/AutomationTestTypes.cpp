/*
 * Sets up a light game instance and a game mode that uses the game's real classes, so tests can
 * play in a world without the full startup.
 */
#include "AutomationTestTypes.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"

void UAutomationTestGameInstance::Init()
{
	// Calls the engine's Init directly, which skips the parent class's own; the save game is
	// therefore created here.
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}

AAutomationTestGameMode::AAutomationTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}
