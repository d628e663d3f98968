#pragma once

#include "CoreMinimal.h"

class APlayerCharacter;
class UWorld;

// Debug commands asked for at start (the host's -ExecCmds) while a generated level still boots.
namespace BiomeBootWait
{
	// The biome runs and none of its rooms is between two streaming steps.
	bool HasBiomeBooted(UWorld& World);
	// Runs Step now in a level that is not generated or has booted, else once it has.
	void RunOnceBooted(UWorld& World, TFunction<void(UWorld&)> Step);
	// The character of the game's first player, or null: the one the commands act on.
	APlayerCharacter* FirstPlayer(UWorld& World);
}
