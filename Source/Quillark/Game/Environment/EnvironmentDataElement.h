#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "EnvironmentDataElement.generated.h"

class UEnvironmentAttributesAsset;
class UEnvironmentFogDataAsset;
class UEnvironmentLightDataAsset;
class UEnvironmentRainDataAsset;
class UEnvironmentSkyDataAsset;
class UEnvironmentWindDataAsset;

// One entry of the environment stack: what it contributes of each kind (empty slots nothing) and
// the bounds to clamp into. A higher priority is applied later and wins, kind by kind.
USTRUCT(BlueprintType)
struct QUILLARK_API FEnvironmentDataElement
{
	GENERATED_BODY()

	// The push's id; -1 for the map's and the room's elements.
	UPROPERTY(BlueprintReadOnly, Category = "Environment")
	int32 Id = -1;

	UPROPERTY(BlueprintReadOnly, Category = "Environment")
	int32 Priority = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Environment")
	TWeakObjectPtr<UEnvironmentAttributesAsset> AttributesAsset;

	UPROPERTY(BlueprintReadOnly, Category = "Environment")
	TWeakObjectPtr<UEnvironmentRainDataAsset> RainAsset;

	UPROPERTY(BlueprintReadOnly, Category = "Environment")
	TWeakObjectPtr<UEnvironmentWindDataAsset> WindAsset;

	UPROPERTY(BlueprintReadOnly, Category = "Environment")
	TWeakObjectPtr<UEnvironmentFogDataAsset> FogAsset;

	UPROPERTY(BlueprintReadOnly, Category = "Environment")
	TWeakObjectPtr<UEnvironmentLightDataAsset> LightAsset;

	UPROPERTY(BlueprintReadOnly, Category = "Environment")
	TWeakObjectPtr<UEnvironmentSkyDataAsset> SkyAsset;

	static FEnvironmentDataElement Make(int32 Id, int32 Priority, UEnvironmentAttributesAsset* Attributes, UEnvironmentRainDataAsset* Rain,
	    UEnvironmentWindDataAsset* Wind, UEnvironmentFogDataAsset* Fog, UEnvironmentLightDataAsset* Light, UEnvironmentSkyDataAsset* Sky);

	// Every slot that is set on Other replaces this element's.
	void OverrideWith(const FEnvironmentDataElement& Other);
};
