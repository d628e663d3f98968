#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeConfig.h"
#include "BiomeConfig_Development.generated.h"

// A biome asset of biomes for development; the kind only sorts the assets.
UCLASS(BlueprintType)
class QUILLARK_API UBiomeConfig_Development : public UBiomeConfig
{
	GENERATED_BODY()
};
