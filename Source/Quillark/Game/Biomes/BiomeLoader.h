#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Biomes/BiomeTypes.h"
#include "BiomeLoader.generated.h"

// The older, content-driven biome transition: a biome restart with transition system 1 asks the
// level's loader to perform it.
UCLASS(Config = Game)
class QUILLARK_API ABiomeLoader : public AActor
{
	GENERATED_BODY()

public:
	ABiomeLoader();

	// The first loader of the context's world, or null.
	static ABiomeLoader* Get(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Biome", meta = (WorldContext = "WorldContextObject"))
	static ABiomeLoader* GetBiomeLoader(UObject* WorldContextObject) { return Get(WorldContextObject); }

	UFUNCTION(BlueprintImplementableEvent, Category = "Biome")
	void PerformBiomeTransition(EBiome TargetBiome);
	UFUNCTION(BlueprintImplementableEvent, Category = "Biome")
	bool AreBootLayersVisible(EBiome TargetBiome);
};
