/*
 * Reads and writes material collection parameters for content. Each call finds the instance of the
 * context's world afresh and passes the name and value to it, so the library holds no values of
 * its own. The setters drop the instance's verdict, so a caller is not told of a refused name.
 */
#include "Kismet/KismetMaterialLibrary.h"

#include "Engine/World.h"
#include "Materials/MaterialParameterCollectionInstance.h"

namespace
{
	UMaterialParameterCollectionInstance* FindCollectionInstance(const UObject* WorldContextObject, const UMaterialParameterCollection* Collection)
	{
		// A null context or one without a world ends as a null instance, which the four callers
		// test before use.
		UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
		return World != nullptr ? World->GetParameterCollectionInstance(Collection) : nullptr;
	}
}

void UKismetMaterialLibrary::SetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName, float ParameterValue)
{
	if (UMaterialParameterCollectionInstance* Instance = FindCollectionInstance(WorldContextObject, Collection))
	{
		Instance->SetScalarParameterValue(ParameterName, ParameterValue);
	}
}

void UKismetMaterialLibrary::SetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName, const FLinearColor& ParameterValue)
{
	if (UMaterialParameterCollectionInstance* Instance = FindCollectionInstance(WorldContextObject, Collection))
	{
		Instance->SetVectorParameterValue(ParameterName, ParameterValue);
	}
}

float UKismetMaterialLibrary::GetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName)
{
	float Value = 0.f;
	if (UMaterialParameterCollectionInstance* Instance = FindCollectionInstance(WorldContextObject, Collection))
	{
		// The instance leaves Value alone when it refuses the name, so the 0 set above is what the
		// caller gets.
		Instance->GetScalarParameterValue(ParameterName, Value);
	}
	return Value;
}

FLinearColor UKismetMaterialLibrary::GetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName)
{
	// Black here has an alpha of 1, not 0.
	FLinearColor Value = FLinearColor::Black;
	if (UMaterialParameterCollectionInstance* Instance = FindCollectionInstance(WorldContextObject, Collection))
	{
		Instance->GetVectorParameterValue(ParameterName, Value);
	}
	return Value;
}
