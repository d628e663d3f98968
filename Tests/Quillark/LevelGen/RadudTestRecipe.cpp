/*
 * Each phase step runs its override in place of the parent's step when one is set, and seeds are
 * kept only from broadcasts naming this actor.
 */
#include "RadudTestRecipe.h"

void ARadudTestRecipeActor::NoteMapGeneratedOffline(ALevelGenBaseActor* LevelGenerator, int32 MapSeed)
{
	if (LevelGenerator == this)
	{
		OfflineSeeds.Add(MapSeed);
	}
}

void ARadudTestRecipeActor::RunLayout()
{
	if (LayoutOverride)
	{
		LayoutOverride();
		return;
	}
	Super::RunLayout();
}

void ARadudTestRecipeActor::RunLocators()
{
	if (LocatorsOverride)
	{
		LocatorsOverride();
		return;
	}
	Super::RunLocators();
}
