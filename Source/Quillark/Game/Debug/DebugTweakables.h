#pragma once

#include "CoreMinimal.h"
#include "ZRNTweakable.h"

// Debug switches of the game, set through the tweakable registry. Registered at load, read at
// each use.
namespace DebugTweakables
{
	// The modular gun's shot skips its before-barrel rotation modifiers.
	extern QUILLARK_API TZRNTweakable<bool> IgnoreFiringRotMods;
	// Distances and a time dilation a developer keeps at hand in the registry; no code reads them.
	extern QUILLARK_API TZRNTweakable<float> CollectibleSpawnDistance;
	extern QUILLARK_API TZRNTweakable<float> EnemySpawnDistance;
	extern QUILLARK_API TZRNTweakable<float> TimeDilation;
}
