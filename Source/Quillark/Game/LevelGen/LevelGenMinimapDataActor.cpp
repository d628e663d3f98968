/*
 * Removes the actor when play begins and empties its mesh arrays on request.
 */
#include "Game/LevelGen/LevelGenMinimapDataActor.h"

void ALevelGenMinimapDataActor::BeginPlay()
{
	Super::BeginPlay();
	Destroy();
}

void ALevelGenMinimapDataActor::ClearMinimapData()
{
	TriIndices.Empty();
	VertPos.Empty();
	VertNormal.Empty();
	VertColor.Empty();
}
