#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LocatorTestTypes.generated.h"

class UDespawnableActorComponent;

// A locator's actor that notes, when it begins play, the X of where it was spawned.
UCLASS()
class ALocatorTestActor : public AActor
{
	GENERATED_BODY()

public:
	ALocatorTestActor();
	virtual void BeginPlay() override;

	static TArray<float> SpawnedAt;
};

// The same with the room persistence component, so that the room keeps it.
UCLASS()
class ALocatorTestDespawnableActor : public ALocatorTestActor
{
	GENERATED_BODY()

public:
	ALocatorTestDespawnableActor();

	UPROPERTY()
	UDespawnableActorComponent* Despawnable = nullptr;
};

// A locator's actor the host spawns for everyone: it reaches clients by replication.
UCLASS()
class ALocatorTestReplicatedActor : public ALocatorTestActor
{
	GENERATED_BODY()

public:
	ALocatorTestReplicatedActor();
};
