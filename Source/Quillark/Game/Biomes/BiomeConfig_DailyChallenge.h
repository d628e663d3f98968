#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeConfig.h"
#include "BiomeConfig_DailyChallenge.generated.h"

// A biome asset of daily-challenge biomes; the kind only sorts the assets.
UCLASS(BlueprintType)
class QUILLARK_API UBiomeConfig_DailyChallenge : public UBiomeConfig
{
	GENERATED_BODY()
};
