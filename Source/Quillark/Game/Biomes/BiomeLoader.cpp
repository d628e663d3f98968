/*
 * Gives the loader actor its tags and lets callers find it by walking the world's actors, with
 * null for an invalid context or world.
 */
#include "Game/Biomes/BiomeLoader.h"

#include "Engine/World.h"
#include "EngineUtils.h"

ABiomeLoader::ABiomeLoader()
{
	PrimaryActorTick.bCanEverTick = false;
	Tags.Add(TEXT("Persistent"));
	Tags.Add(TEXT("BiomeLoader"));
}

ABiomeLoader* ABiomeLoader::Get(const UObject* WorldContextObject)
{
	UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (!IsValid(World))
	{
		return nullptr;
	}
	TActorIterator<ABiomeLoader> It(World);
	return It ? *It : nullptr;
}
