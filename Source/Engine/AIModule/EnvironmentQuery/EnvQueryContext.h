#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EnvQueryContext.generated.h"

struct FEnvQueryContextData;
struct FEnvQueryInstance;

// Names places or actors a query measures against; asked once per query through PrepareContext.
UCLASS(Abstract, Blueprintable)
class AIMODULE_API UEnvQueryContext : public UObject
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const {}
};
