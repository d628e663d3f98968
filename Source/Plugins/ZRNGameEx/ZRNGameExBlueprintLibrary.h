#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ZRNGameExBlueprintLibrary.generated.h"

struct FHitResult;

UCLASS()
class ZRNGAMEEX_API UZRNGameExBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The surface a hit landed on. Blended surfaces are not painted here, so the hit's physical
	// material decides; default without one.
	UFUNCTION(BlueprintPure, Category = "ZRN|Surface")
	static TEnumAsByte<EPhysicalSurface> DetermineSurfaceFromBlendWeights(const FHitResult& Hit);
};
