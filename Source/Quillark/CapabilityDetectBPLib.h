#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameUserSettingsTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CapabilityDetectBPLib.generated.h"

// What the machine can run: the quality preset that suits it and whether it has the memory ray
// tracing needs.
UCLASS()
class QUILLARK_API UCapabilityDetectBPLib : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Gathers the capabilities afresh.
	UFUNCTION(BlueprintCallable, Category = "Capability")
	static EQualityPreset GetOptimalQualityPreset();

	// The engine's cached preset; a fresh detection without an engine.
	UFUNCTION(BlueprintCallable, Category = "Capability")
	static EQualityPreset GetOptimalQualityPresetCached();

	UFUNCTION(BlueprintCallable, Category = "Capability")
	static bool HasEnoughSystemMemoryForRayTracing();

	UFUNCTION(BlueprintCallable, Category = "Capability")
	static bool HasEnoughVideoMemoryForRayTracing();
};
