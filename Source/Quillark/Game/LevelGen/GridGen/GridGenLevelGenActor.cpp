#include "Game/LevelGen/GridGen/GridGenLevelGenActor.h"

void AGridGenLevelGenActor::GenerateLevel(
	FRandomStream Rnd, const FGridGenGeneratorSettings& Settings, TArray<FTransform>& OutFloors, TArray<FTransform>& OutWallX, TArray<FTransform>& OutWallY)
{
	OutFloors.Reset();
	OutWallX.Reset();
	OutWallY.Reset();
}
