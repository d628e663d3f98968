#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EnvQueryGenerator.generated.h"

struct FEnvQueryInstance;

// Makes the items of a query option; each kind of generator is a subclass.
UCLASS(Abstract, EditInlineNew)
class AIMODULE_API UEnvQueryGenerator : public UObject
{
	GENERATED_BODY()

public:
	virtual void GenerateItems(FEnvQueryInstance& QueryInstance) const {}
};
