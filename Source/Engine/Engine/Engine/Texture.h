#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Texture.generated.h"

// A texture asset: only its name and identity, as nothing here samples it; materials take it as
// a parameter value.
UCLASS(BlueprintType)
class ENGINE_API UTexture : public UObject
{
	GENERATED_BODY()
};
