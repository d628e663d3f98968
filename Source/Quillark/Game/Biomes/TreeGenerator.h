#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "GameFramework/Actor.h"
#include "TreeGenerator.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FTreeGeneratorFinishedSignature);

// Grows a biome's procedural trees after the level boots; the biome is ready only once they stand.
UCLASS()
class QUILLARK_API ATreeGenerator : public AActor
{
	GENERATED_BODY()

public:
	bool IsGenerationFinished() const { return bGenerationFinished; }
	// Finishing tells TreeGeneratorFinished once.
	void SetGenerationFinished(bool bFinished)
	{
		const bool bNewlyFinished = bFinished && !bGenerationFinished;
		bGenerationFinished = bFinished;
		if (bNewlyFinished)
		{
			TreeGeneratorFinished.Broadcast();
		}
	}

	// The biome whose trees this generator grows.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Trees")
	EBiome Biome = EBiome::NoBiome;

	UPROPERTY(BlueprintAssignable)
	FTreeGeneratorFinishedSignature TreeGeneratorFinished;

private:
	bool bGenerationFinished = false;
};
