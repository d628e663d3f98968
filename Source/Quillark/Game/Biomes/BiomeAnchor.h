#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Game/Biomes/BiomeTransitionInfo.h"
#include "BiomeAnchor.generated.h"

class UBiomeTransitionManager;

/**
 * Marks in a biome's levels where a transition starts (Source, looked up by transition id) or
 * arrives (Destination, in the destination's boot layers; the lowest PlayerStartUsageOrder serves
 * player 0). Listed with the world's transition manager while it plays.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UBiomeAnchor : public USceneComponent
{
	GENERATED_BODY()

public:
	UBiomeAnchor();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// Empty: any transition.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Biome")
	TArray<FName> BiomeTransitionIds;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Biome")
	EBiomeTransitionType BiomeTransitionType = EBiomeTransitionType::WalkInDirect;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Biome")
	EBiomeTransitionSide BiomeTransitionSide = EBiomeTransitionSide::Source;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Biome")
	int32 PlayerStartUsageOrder = 0;

private:
	UBiomeTransitionManager* FindTransitionManager() const;
};
