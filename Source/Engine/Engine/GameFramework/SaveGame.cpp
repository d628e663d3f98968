/*
 * Defines the save object base's constructor, which adds no work of its own.
 */
#include "GameFramework/SaveGame.h"

USaveGame::USaveGame() = default;
