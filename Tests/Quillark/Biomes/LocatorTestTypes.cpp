/*
 * Actors that append their X to one shared static list in BeginPlay, so the list's order is the
 * order of spawning.
 */
#include "LocatorTestTypes.h"

#include "Components/SceneComponent.h"
#include "Game/Components/DespawnableActorComponent.h"

TArray<float> ALocatorTestActor::SpawnedAt;

ALocatorTestActor::ALocatorTestActor()
{
	// Without a root the actor has no location and would note 0.
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

void ALocatorTestActor::BeginPlay()
{
	Super::BeginPlay();
	SpawnedAt.Add(GetActorLocation().X);
}

ALocatorTestDespawnableActor::ALocatorTestDespawnableActor()
{
	Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
}

ALocatorTestReplicatedActor::ALocatorTestReplicatedActor()
{
	bReplicates = true;
}
