#pragma once

#include "CoreMinimal.h"
#include "GridGenGeneratorSettings.generated.h"

// What a grid level is made of; the grid generator's settings join it with the generator.
USTRUCT(BlueprintType)
struct QUILLARK_API FGridGenGeneratorSettings
{
	GENERATED_BODY()
};
