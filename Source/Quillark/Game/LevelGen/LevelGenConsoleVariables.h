#pragma once

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"

/**
 * The generator's console variables, registered while the module loads: how the layout cache
 * chooses a stored layout and what offline generation makes. Developers set them from the
 * console or a configuration file; nothing in the game writes them.
 */
namespace LevelGenConsoleVariables
{
	// Every biome plays one layout: the cache takes its last file and that file's first layout.
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarForceIdenticalLevelGen;
	// With no layout for the player's flags, the cache resets the flags to safe values once.
	extern QUILLARK_API TAutoConsoleVariable<bool> CVarLevelGenFlagFallback;
	// Data-table names ("Biome+Biome" or "Biome+RowName") offline generation is limited to.
	extern QUILLARK_API TAutoConsoleVariable<FString> CVarOfflineLevelGenFilter;
	// Maps per pattern offline generation makes instead of each pattern's own count; 0 keeps them.
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarOfflineLevelGenNumMaps;
	// A developer's marker for tracking down oversized levels; only the console shows it.
	extern QUILLARK_API TAutoConsoleVariable<int32> CVarLevelGenChonkIdentifier;
}
