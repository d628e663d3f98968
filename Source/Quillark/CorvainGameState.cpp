#include "CorvainGameState.h"

FString ACorvainGameState::StaticMapName;
int32 ACorvainGameState::StaticLevelGenRandomSeed = 0;

FString ACorvainGameState::GetCurrentMapId()
{
	return StaticMapName.IsEmpty() ? FString() : FString::Printf(TEXT("%s:%d"), *StaticMapName, StaticLevelGenRandomSeed);
}
