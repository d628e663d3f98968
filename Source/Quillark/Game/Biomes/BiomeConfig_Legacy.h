#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeConfig.h"
#include "BiomeConfig_Legacy.generated.h"

// A biome asset of biomes kept from earlier versions; the kind only sorts the assets.
UCLASS(BlueprintType)
class QUILLARK_API UBiomeConfig_Legacy : public UBiomeConfig
{
	GENERATED_BODY()
};
