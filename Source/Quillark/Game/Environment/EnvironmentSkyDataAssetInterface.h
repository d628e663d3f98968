#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "EnvironmentSkyDataAssetInterface.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UEnvironmentSkyDataAssetInterface : public UInterface
{
	GENERATED_BODY()
};

// A sky sphere that shows the environment's storm intensity; content implements it.
class QUILLARK_API IEnvironmentSkyDataAssetInterface
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Environment")
	void SetStormIntensity(float NewIntensity);
};
