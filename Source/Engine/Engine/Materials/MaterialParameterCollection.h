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

	// By name through an index built on first use and again whenever the list's length changed.
	const FCollectionScalarParameter* GetScalarParameterByName(FName ParameterName) const;
	const FCollectionVectorParameter* GetVectorParameterByName(FName ParameterName) const;

private:
	// Materials ask for their parameters every frame, a HUD for dozens of them.
	mutable TMap<FName, int32> ScalarIndex;
	mutable int32 IndexedScalarCount = -1;
};
