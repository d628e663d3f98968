#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "RadudRecipeLevelGenActor.generated.h"

/**
 * The layout recipe a content script would be, written in C++ until content scripts exist: a
 * start room, then rooms joined to open doors of matching type until TargetRooms stand, each
 * try inside a failure level that a stored state is restored from when the try falls short;
 * large dead ends closed; then enemies, chests and dead-end locators given actors or removed.
 * Every rule family is used. Each placement attempt is a yield point of the generation.
 *
 * InstallRecipe binds the three phase events of this class (and its subclasses) to the recipe;
 * the module does it when it loads. When the level is ready the recipe, as the level's content
 * would, reports the map to the game state (GenerationDone).
 */
UCLASS()
class QUILLARK_API ARadudRecipeLevelGenActor : public ARadudLevelGenActor
{
	GENERATED_BODY()

public:
	static void InstallRecipe();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Recipe")
	int32 TargetRooms = 12;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Recipe")
	int32 MaxTries = 8;

	// What the last generation did.
	int32 Restores = 0;
	int32 LargeDoorsClosed = 0;
	int32 EnemiesAssigned = 0;
	int32 ChestsAssigned = 0;
	int32 DeadEndsRemoved = 0;
	int32 StartLocatorsFound = 0;

	virtual void RunLayout();
	void RunPhase2();
	virtual void RunLocators();
	// The map goes to the game state, which starts the players and runs the biome.
	void ReportMapToGameState();

private:
	bool TryGrowLayout();
};
