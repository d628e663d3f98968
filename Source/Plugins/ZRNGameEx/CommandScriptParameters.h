#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CommandScriptParameters.generated.h"

// What a command script is started with; script kinds derive their own parameters from it.
UCLASS(BlueprintType, Blueprintable)
class ZRNGAMEEX_API UCommandScriptParameters : public UObject
{
	GENERATED_BODY()
};
