#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Debug/ArenaCoinCollectible.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

/*
 * A room snapshot's record of a pickup read back on respawn: the pickup's own state (dropped,
 * collected), then its interaction sphere's and a box interactable's (disable count, the two
 * enable flags), each listener reading its values after the last. One world and one pickup are
 * made once; after each input the record the pickup wrote at start is read back, so every input
 * starts from the same state.
 */
namespace
{
	ACollectibleBase* GPickup = nullptr;
	TArray<uint8> GPristine;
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
	GPristine = GPickup->DespawnableActorComponent->SaveState();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	UDespawnableActorComponent* Despawnable = GPickup->DespawnableActorComponent;
	// The record's version comes first: put the one the component reads in front, so the
	// fuzzer's bytes reach the listeners instead of stopping at the version check.
	TArray<uint8> Record;
	const int32 Version = UDespawnableActorComponent::SerializedVersion;
	Record.Append(reinterpret_cast<const uint8*>(&Version), sizeof(Version));
	Record.Append(Data, static_cast<int32>(Size));
	Despawnable->RestoreState(Record);
	Despawnable->RestoreState(TArray<uint8>(Data, static_cast<int32>(Size)));
	Despawnable->RestoreState(GPristine);
	return 0;
}
