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

	// The surface of foliage around Location within Radius, placed by actors of FoliageActorClass
	// (Mode chooses how the placement is sampled); false when there is none. No foliage actor
	// places any in this layer.
	UFUNCTION(BlueprintCallable, Category = "ZRN|Surface", meta = (WorldContext = "WorldContextObject"))
	static bool DetectFoliage(const UObject* WorldContextObject, FVector Location, float Radius, UClass* FoliageActorClass, int32 Mode, TEnumAsByte<EPhysicalSurface>& OutSurface);
};
