#pragma once

#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/TreeGenerator.h"

// Tests hand a generator its biome as the biome manager's events would, and end its work where
// a whole generation would only add frames.
struct FTreeGeneratorTestAccess : ATreeGenerator
{
	static void Boot(ATreeGenerator& Trees, EBiome Biome) { (Trees.*(&FTreeGeneratorTestAccess::HandleBiomeStateChanged))(Biome, EBiomeState::Booting); }
	// Complete at once, as a generator that does not run is, and tells its listeners.
	static void Finish(ATreeGenerator& Trees)
	{
		Trees.RunMode = ETreeGeneratorRunMode::DontRun;
		Trees.Run(false);
		Trees.TreeGeneratorFinished.Broadcast();
	}
};
