/*
 * Hands construction to the engine's game state and adds nothing to it.
 */
#include "ZRNGameState.h"

AZRNGameState::AZRNGameState() = default;

AZRNGameState::AZRNGameState(const FObjectInitializer& ObjectInitializer)
	: AGameState(ObjectInitializer)
{
}
