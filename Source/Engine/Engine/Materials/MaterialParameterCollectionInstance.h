#pragma once

#include "CoreMinimal.h"
#include "Containers/RecordedCalls.h"
#include "UObject/Object.h"
#include "MaterialParameterCollectionInstance.generated.h"

class UMaterialParameterCollection;

// One world's values of a parameter collection. Only parameters the collection names can be
// set or read; the others are refused (false). Keeps the (bounded) script of accepted writes.
UCLASS()
class ENGINE_API UMaterialParameterCollectionInstance : public UObject
{
	GENERATED_BODY()

public:
	void SetCollection(const UMaterialParameterCollection* InCollection) { Collection = const_cast<UMaterialParameterCollection*>(InCollection); }
	const UMaterialParameterCollection* GetCollection() const { return Collection; }

	bool SetScalarParameterValue(FName ParameterName, float Value);
	bool SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
	bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;

	// Parameter names as written, oldest first.
	const TRecordedCalls<FName>& GetWrites() const { return Writes; }

private:
	UPROPERTY(Transient)
	UMaterialParameterCollection* Collection = nullptr;

	TMap<FName, float> ScalarValues;
	TMap<FName, FLinearColor> VectorValues;
	TRecordedCalls<FName> Writes{1024};
};
