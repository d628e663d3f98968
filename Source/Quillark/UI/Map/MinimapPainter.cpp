#include "MinimapPainter.h"

#include "CorvainGameState.h"

AMinimapPainter* AMinimapPainter::GetMinimapPainter(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState ? GameState->GetMinimapPainter() : nullptr;
}
