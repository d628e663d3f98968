#pragma once

#include "CoreMinimal.h"

// The biome transitions' lines ("Biomes: Swamp running at bin 0"), as the host prints them. (The
// category is not "Biome": the online plug-in's address record registers that name in lower case.)
DECLARE_LOG_CATEGORY_EXTERN(Biomes, Log, All);
