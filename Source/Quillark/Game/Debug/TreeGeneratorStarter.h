#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "TreeGeneratorStarter.generated.h"

// Placed in a test biome's map after its tree generators, it stands in for the level's script:
// at begin play it runs every tree generator of the world, which then grows its forest once
// the biome runs and its landscape is ready.
UCLASS()
class QUILLARK_API ATreeGeneratorStarter : public AInfo
{
	GENERATED_BODY()

protected:
	virtual void BeginPlay() override;
};
