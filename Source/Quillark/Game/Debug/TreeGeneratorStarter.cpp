/*
 * Makes a single pass at begin play, so a generator spawned later is not run from here.
 */
#include "Game/Debug/TreeGeneratorStarter.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Environment/TreeGenerator.h"

void ATreeGeneratorStarter::BeginPlay()
{
	Super::BeginPlay();
	for (TActorIterator<ATreeGenerator> It(GetWorld()); It; ++It)
	{
		It->Run(false);
	}
}
