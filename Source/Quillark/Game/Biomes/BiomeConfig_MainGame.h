#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeConfig.h"
#include "BiomeConfig_MainGame.generated.h"

// A biome asset of the main game's biomes; the kind only sorts the assets.
UCLASS(BlueprintType)
class QUILLARK_API UBiomeConfig_MainGame : public UBiomeConfig
{
	GENERATED_BODY()
};
