#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "EnemyBiomeSettings.generated.h"

class AEnemyBase;
class UMaterialParameterCollection;

// A scalar parameter of a collection, set per biome.
USTRUCT(BlueprintType)
struct QUILLARK_API FBiomeSpecificScalarParameterValue
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Biome")
	FName ParameterName;

	UPROPERTY(EditAnywhere, Category = "Biome")
	TMap<EBiome, float> ParameterValues;
};

// A vector parameter of a collection, set per biome.
USTRUCT(BlueprintType)
struct QUILLARK_API FBiomeSpecificVectorParameterValue
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Biome")
	FName ParameterName;

	UPROPERTY(EditAnywhere, Category = "Biome")
	TMap<EBiome, FLinearColor> ParameterValues;
};

// The enemy materials' shared parameters that change with the biome; a biome a parameter has no
// value for leaves it as it was.
USTRUCT(BlueprintType)
struct QUILLARK_API FMaterialParameterCollectionBiomeSpecificSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Biome")
	UMaterialParameterCollection* MaterialParameterCollection = nullptr;

	UPROPERTY(EditAnywhere, Category = "Biome")
	TArray<FBiomeSpecificScalarParameterValue> ScalarValues;

	UPROPERTY(EditAnywhere, Category = "Biome")
	TArray<FBiomeSpecificVectorParameterValue> VectorValues;
};

USTRUCT(BlueprintType)
struct QUILLARK_API FFakeEnemyLightSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Biome")
	UMaterialParameterCollection* MaterialParameterCollection = nullptr;

	UPROPERTY(EditAnywhere, Category = "Biome")
	TArray<FBiomeSpecificVectorParameterValue> VectorValues;
};

// An enemy's claim on a custom navigation link.
USTRUCT(BlueprintType)
struct QUILLARK_API FNavLinkTicket
{
	GENERATED_BODY()

	UPROPERTY(Transient)
	AEnemyBase* Holder = nullptr;

	uint32 Link = 0;

	UPROPERTY(Transient)
	FVector SegmentLocation = FVector::ZeroVector;

	UPROPERTY(Transient)
	bool bIsLocked = false;
};
