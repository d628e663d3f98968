/*
 * Sets both classes in the constructor, before the engine spawns either kind of state.
 */
#include "MultiplayerTestGameMode.h"

#include "CorvainGameState.h"
#include "Game/Player/CorvainPlayerState.h"

AMultiplayerTestGameMode::AMultiplayerTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
}
