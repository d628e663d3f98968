#include "Engine/World.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "Serialization/MemoryReader.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

/*
 * A player's inventory reading the buffer a level change carries over: counters, counts, the
 * skill layout, meta-modifier blobs and class paths, each count checked against its limit and
 * the bytes left. One world and one player are made once; the items an input made are removed
 * after it, so every input starts from an inventory without carried items.
 */
namespace
{
	UInventory* GInventory = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FuzzInventoryCarryOver"));
	World->AddToRoot();
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	GInventory = Player != nullptr ? Player->Inventory : nullptr;
	if (GInventory == nullptr)
	{
		std::fprintf(stderr, "FuzzInventoryCarryOver: no player inventory could be made\n");
		std::abort();
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> Bytes(Data, static_cast<int32>(Size));
	FMemoryReader Reader(Bytes);
	GInventory->SerializePersistentData(Reader);
	for (AActor* Item : TArray<AActor*>(GInventory->GetItems()))
	{
		if (IsValid(Item))
		{
			Item->Destroy();
		}
	}
	GInventory->RemoveAllItems();
	return 0;
}
