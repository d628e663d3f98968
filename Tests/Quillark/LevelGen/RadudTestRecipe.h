#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Templates/Function.h"
#include "RadudTestRecipe.generated.h"

/**
 * The layout recipe a content Blueprint would be, written in C++: a start room, then rooms
 * joined to open doors of matching type until TargetRooms stand, each try inside a failure level
 * that a stored state is restored from when the try falls short; large dead ends closed; then
 * enemies, chests and dead-end locators given actors or removed. Every rule family is used.
 */
UCLASS()
class ARadudTestRecipeActor : public ARadudLevelGenActor
{
	GENERATED_BODY()

public:
	// Binds the three phase events of this class to the recipe below.
	static void InstallRecipe();

	// When set, a phase runs this in place of the recipe's own step.
	TFunction<void()> LayoutOverride;
	TFunction<void()> LocatorsOverride;

	int32 TargetRooms = 12;
	int32 MaxTries = 8;

	// What the last generation did, for tests to read.
	int32 Restores = 0;
	int32 LargeDoorsClosed = 0;
	int32 EnemiesAssigned = 0;
	int32 ChestsAssigned = 0;
	int32 DeadEndsRemoved = 0;
	int32 StartLocatorsFound = 0;

	// Notes each broadcast of OnMapGeneratedOffline.
	UFUNCTION()
	void NoteMapGeneratedOffline(ALevelGenBaseActor* LevelGenerator, int32 MapSeed);
	TArray<int32> OfflineSeeds;

	void RunLayout();
	void RunPhase2();
	void RunLocators();

private:
	bool TryGrowLayout();
};
