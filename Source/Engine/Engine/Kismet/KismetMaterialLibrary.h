#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Materials/MaterialParameterCollection.h"
#include "KismetMaterialLibrary.generated.h"

// Parameter collections through the context's world: a value set in one world is unseen in
// another. Unknown parameters (or no world or collection) set nothing and read 0 or black.
UCLASS()
class ENGINE_API UKismetMaterialLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static void SetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName, float ParameterValue);
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static void SetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName, const FLinearColor& ParameterValue);
	UFUNCTION(BlueprintPure, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static float GetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName);
	UFUNCTION(BlueprintPure, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static FLinearColor GetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName);
};
