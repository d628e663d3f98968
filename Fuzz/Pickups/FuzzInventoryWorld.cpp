/*
 * Builds the game world whose player owns the inventory under test, and strips that inventory
 * between inputs while the world lives on.
 */
#include "FuzzInventoryWorld.h"

#include "Engine/World.h"
#include "Game/Components/Inventory.h"
#include "Game/Player/PlayerCharacter.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <cstdlib>

UInventory* MakeFuzzInventory(const TCHAR* Target)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, Target);
	// Rooting keeps garbage collection from taking the world while callers hold only a raw
	// inventory pointer.
	World->AddToRoot();
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	UInventory* Inventory = Player != nullptr ? Player->Inventory : nullptr;
	if (Inventory == nullptr)
	{
		std::fprintf(stderr, "%s: no player inventory could be made\n", TCHAR_TO_UTF8(Target));
		std::abort();
	}
	return Inventory;
}

void ClearFuzzInventoryItems(UInventory& Inventory)
{
	// Walks a copy, so the loop holds even if destroying an item changes the inventory's own list.
	for (AActor* Item : TArray<AActor*>(Inventory.GetItems()))
	{
		if (IsValid(Item))
		{
			Item->Destroy();
		}
	}
	Inventory.RemoveAllItems();
}
