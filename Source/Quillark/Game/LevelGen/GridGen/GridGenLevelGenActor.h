#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/LevelGen/GridGen/GridGenGeneratorSettings.h"
#include "GridGenLevelGenActor.generated.h"

/**
 * Lays out a level on a grid of unit cells for designers; the game itself never calls it. A few
 * large rooms are scattered, the space around them filled with one-cell rooms, the cheapest
 * routes between two distant large rooms found, and only the rooms on them kept. The calling
 * Blueprint spawns meshes at the reported transforms (cell units, relative to the first kept
 * cell; identity rotation, unit scale).
 */
UCLASS()
class QUILLARK_API AGridGenLevelGenActor : public AActor
{
	GENERATED_BODY()

public:
	// The most cells a layout may cover (large rooms with their filler border); larger settings
	// are refused with an error and three empty lists.
	static constexpr int64 MaxCells = 1000000;

	// One floor tile per kept cell, and the wall pieces between cells along X and along Y, drawn
	// from Rnd (a copy: the caller's stream does not move). Settings that place no room, search
	// no route or would cover more than MaxCells give three empty lists and a warning.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void GenerateLevel(FRandomStream Rnd, const FGridGenGeneratorSettings& Settings, TArray<FTransform>& OutFloors, TArray<FTransform>& OutWallX,
		TArray<FTransform>& OutWallY);

	// The three lists' CRC, for comparing layouts in logs: each location's three floats in order.
	static uint32 HashLists(const TArray<FTransform>& Floors, const TArray<FTransform>& WallX, const TArray<FTransform>& WallY);
};
