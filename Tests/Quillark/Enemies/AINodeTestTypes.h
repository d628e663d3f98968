#pragma once

#include "CoreMinimal.h"
#include "EnvironmentQuery/EnvQueryContext.h"
#include "GameFramework/Actor.h"
#include "AINodeTestTypes.generated.h"

// A place marker: an actor with a root, so it has a location.
UCLASS()
class AAINodeTestMarker : public AActor
{
	GENERATED_BODY()

public:
	AAINodeTestMarker();
};

// The actors a test puts in Actors (shared by every query).
UCLASS()
class UAINodeTestActorsContext : public UEnvQueryContext
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;

	static TArray<AActor*> Actors;
};

// A second set of actors, for generators that take two contexts.
UCLASS()
class UAINodeTestTargetsContext : public UEnvQueryContext
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;

	static TArray<AActor*> Actors;
};

// The locations a test puts in Points.
UCLASS()
class UAINodeTestPointsContext : public UEnvQueryContext
{
	GENERATED_BODY()

public:
	virtual void ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const override;

	static TArray<FVector> Points;
};
