#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/EnvQueryContext.h"
#include "AINodeBenchmarkTypes.generated.h"

class AActor;

// The actors the AI node benchmarks put in Actors: the generators' centres and targets.
UCLASS()
class UAINodeBenchmarkActors : public UEnvQueryContext
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;

	static TArray<AActor*> Actors;
};

// A second set, for the generators that aim from one context at another.
UCLASS()
class UAINodeBenchmarkTargets : public UEnvQueryContext
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;

	static TArray<AActor*> Actors;
};
