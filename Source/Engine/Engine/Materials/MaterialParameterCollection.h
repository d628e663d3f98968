#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialParameterCollection.generated.h"

USTRUCT()
struct ENGINE_API FCollectionScalarParameter
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Parameter")
	FName ParameterName;

	UPROPERTY(EditAnywhere, Category = "Parameter")
	float DefaultValue = 0.f;
};

USTRUCT()
struct ENGINE_API FCollectionVectorParameter
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Parameter")
	FName ParameterName;

	UPROPERTY(EditAnywhere, Category = "Parameter")
	FLinearColor DefaultValue = FLinearColor::Black;
};

// Named parameters every material can read; each world holds its own values of them
// (UWorld::GetParameterCollectionInstance), starting from these defaults.
UCLASS(BlueprintType)
class ENGINE_API UMaterialParameterCollection : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Material")
	TArray<FCollectionScalarParameter> ScalarParameters;

	UPROPERTY(EditAnywhere, Category = "Material")
	TArray<FCollectionVectorParameter> VectorParameters;

	const FCollectionScalarParameter* GetScalarParameterByName(FName ParameterName) const;
	const FCollectionVectorParameter* GetVectorParameterByName(FName ParameterName) const;
};
