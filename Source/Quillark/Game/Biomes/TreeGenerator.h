#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TreeGenerator.generated.h"

// Grows a biome's procedural trees after the level boots; the biome is ready only once they stand.
UCLASS()
class QUILLARK_API ATreeGenerator : public AActor
{
	GENERATED_BODY()

public:
	bool IsGenerationFinished() const { return bGenerationFinished; }
	void SetGenerationFinished(bool bFinished) { bGenerationFinished = bFinished; }

private:
	bool bGenerationFinished = false;
};
