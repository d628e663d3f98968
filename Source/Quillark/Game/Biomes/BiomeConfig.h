#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "BiomeTypes.h"
#include "BiomeConfig.generated.h"

// The data asset that describes one biome.
UCLASS(BlueprintType)
class QUILLARK_API UBiomeConfig : public UPrimaryDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Biome")
	EBiome Biome = EBiome::NoBiome;
};
