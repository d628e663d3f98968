#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/EnvQueryContext.h"
#include "EnvQueryContext_Item.generated.h"

// Stands for the item a test looks at; tests that accept it read the item itself, so as a
// context to prepare it gives nothing.
UCLASS()
class AIMODULE_API UEnvQueryContext_Item : public UEnvQueryContext
{
	GENERATED_BODY()
};
