#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialInterface.generated.h"

// A material a mesh draws with. Nothing is drawn by this engine: materials are named assets
// whose parameters the game sets and reads back.
UCLASS(Abstract, BlueprintType)
class ENGINE_API UMaterialInterface : public UObject
{
	GENERATED_BODY()
};
