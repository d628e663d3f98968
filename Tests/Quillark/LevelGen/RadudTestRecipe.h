#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/Radud/RadudRecipeLevelGenActor.h"
#include "Templates/Function.h"
#include "RadudTestRecipe.generated.h"

// The game's recipe with what tests need on top: a phase step a test replaces, and the seeds of
// the offline generations it heard of.
UCLASS()
class ARadudTestRecipeActor : public ARadudRecipeLevelGenActor
{
	GENERATED_BODY()

public:
	// When set, a phase runs this in place of the recipe's own step.
	TFunction<void()> LayoutOverride;
	TFunction<void()> LocatorsOverride;

	// Notes each broadcast of OnMapGeneratedOffline.
	UFUNCTION()
	void NoteMapGeneratedOffline(ALevelGenBaseActor* LevelGenerator, int32 MapSeed);
	TArray<int32> OfflineSeeds;

	virtual void RunLayout() override;
	virtual void RunLocators() override;
};
