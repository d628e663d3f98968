#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Debug/ArenaCoinCollectible.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

/*
 * A room snapshot's record of a pickup read back on respawn: the pickup's own state (dropped,
 * collected), then its interaction sphere's and a box interactable's (disable count, the two
 * enable flags), each listener reading its tagged values after the last. One world and one pickup
 * are made once; after each input the record the pickup wrote at start is read back, so every
 * input starts from the same state.
 */
namespace
{
	ACollectibleBase* GPickup = nullptr;
	FDespawnedActorInfo GPristine;
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FuzzInteractableState"));
	World->AddToRoot();
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	// The base pickup is abstract: the arena's coin is the plainest one that can be made.
	GPickup = World->SpawnActor<AArenaCoinCollectible>(FVector::ZeroVector, FRotator::ZeroRotator);
	if (GPickup == nullptr)
	{
		std::fprintf(stderr, "FuzzInteractableState: no pickup could be spawned\n");
		std::abort();
	}
	UInteractableComponent* Box = NewObject<UInteractableComponent>(GPickup, TEXT("Box"));
	Box->RegisterComponent();
	GPickup->DespawnableActorComponent->SaveState(GPristine);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	UDespawnableActorComponent* Despawnable = GPickup->DespawnableActorComponent;
	// The bytes as the listeners' state, once with the values the pickup wrote counted and once
	// with as many as there are bytes, so reads past the count and past the bytes are both tried.
	for (const int32 Calls : { GPristine.SerializationCallCount, static_cast<int32>(Size) })
	{
		FDespawnedActorInfo Info;
		Info.State.Append(Data, static_cast<int32>(Size));
		Info.SerializationCallCount = Calls;
		Despawnable->RestoreState(Info);
	}
	FDespawnedActorInfo Pristine = GPristine;
	Despawnable->RestoreState(Pristine);
	return 0;
}
