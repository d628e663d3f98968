// The inventory's replacements when a second player joins or leaves.
#include "Components/SceneComponent.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/AssetManager.h"
#include "Engine/World.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PocketItemComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Components/SceneComponent.h"
#include "Game/Pickups/InventoryCollectible.h"
#include "TimerManager.h"
#include "ZRNInventoryItemComponent.h"

namespace
{
	// One planned swap, filled in while the inventory is examined and later copied into a
	// next-tick callback. OldItem is weak because that item may be gone by the time the callback
	// runs; a PocketIndex of -1 means no preferred pocket.
	struct FReplacement
	{
		UClass* SpawnClass = nullptr;
		UClass* ReplacementClass = nullptr;
		TWeakObjectPtr<AActor> OldItem;
		int32 PocketIndex = -1;
	};

	// The spawner class of a carried item, without loading anything.
	UClass* SpawnerOf(const UConsumableComponent* Consumable)
	{
		const AActor* Item = Consumable->GetOwner();
		const UZRNInventoryItemComponent* ItemComponent = Item != nullptr ? Item->FindComponentByClass<UZRNInventoryItemComponent>() : nullptr;
		return ItemComponent != nullptr ? ItemComponent->GetSpawnerClass().Get() : nullptr;
	}

	// The least carried of the consumable's replacements (the earlier one of equal counts), with
	// the item class its pickup gives; false when none qualifies.
	bool ChooseReplacement(const UConsumableComponent& Consumable, const TArray<UConsumableComponent*>& Carried, FReplacement& Out)
	{
		int32 ChosenCount = MAX_int32;
		bool bChosen = false;
		for (const TSoftClassPtr<AInventoryCollectible>& Replacement : Consumable.MultiplayerReplacements)
		{
			int32 Count = 0;
			for (const UConsumableComponent* Other : Carried)
			{
				// The consumable being replaced does not count towards its own candidates. Path
				// strings are compared, so a candidate need not be loaded to be counted.
				UClass* Spawner = Other != &Consumable ? SpawnerOf(Other) : nullptr;
				Count += Spawner != nullptr && Spawner->GetPathName() == Replacement.ToString() ? 1 : 0;
			}
			// Tested before the loads below, so a candidate that cannot win is not loaded. If X is
			// carried twice and Y and Z once each, in that order, X is taken at 2, Y beats it with
			// 1, and Z is passed over because 1 is not below 1.
			if (bChosen && Count >= ChosenCount)
			{
				continue;
			}
			UClass* PickupClass = Cast<UClass>(UAssetManager::GetStreamableManager().LoadSynchronous(Replacement.ToSoftObjectPath()));
			// The item class is read from the pickup's default object, so no pickup has to be
			// spawned to learn it.
			const AInventoryCollectible* Pickup = PickupClass != nullptr && PickupClass->IsChildOf(AInventoryCollectible::StaticClass()) ? PickupClass->GetDefaultObject<AInventoryCollectible>() : nullptr;
			if (Pickup == nullptr)
			{
				continue;
			}
			UClass* ItemClass = Cast<UClass>(UAssetManager::GetStreamableManager().LoadSynchronous(Pickup->ItemClass.ToSoftObjectPath()));
			bChosen = ItemClass != nullptr && ItemClass->IsChildOf(AActor::StaticClass());
			ChosenCount = Count;
			Out.SpawnClass = bChosen ? ItemClass : nullptr;
			Out.ReplacementClass = bChosen ? PickupClass : nullptr;
		}
		return bChosen;
	}
}

// Outside multiplayer this does nothing: items replaced earlier are not turned back here.
void UInventory::HandleMultiplayerStatusChanged()
{
	if (UCorvainMultiplayerStatics::IsMultiplayer(this))
	{
		ApplyMultiplayerReplacements();
	}
}

// Collects the carried consumables, decides every swap, and only then spawns, so the counts in
// ChooseReplacement come from the inventory as it stood at the start.
void UInventory::ApplyMultiplayerReplacements()
{
	AActor* Owner = GetOwner();
	UWorld* World = GetWorld();
	if (Owner == nullptr || World == nullptr || !Owner->HasAuthority())
	{
		return;
	}
	TArray<UConsumableComponent*> Carried;
	for (AActor* Item : GetItems())
	{
		if (UConsumableComponent* Consumable = IsValid(Item) ? Item->FindComponentByClass<UConsumableComponent>() : nullptr)
		{
			Carried.Add(Consumable);
		}
	}
	UPocketsComponent* Pockets = Owner->FindComponentByClass<UPocketsComponent>();
	TArray<FReplacement> Records;
	for (const UConsumableComponent* Consumable : Carried)
	{
		FReplacement Record;
		if (Consumable->MultiplayerReplacements.IsEmpty() || !ChooseReplacement(*Consumable, Carried, Record))
		{
			continue;
		}
		Record.OldItem = Consumable->GetOwner();
		if (const UPocketItemComponent* PocketItem = Consumable->GetOwner()->FindComponentByClass<UPocketItemComponent>())
		{
			// A pocket already holding the new item's class wins over the old item's pocket: if 2
			// is found, 2 is used; if -1 is found and the old item sits in pocket 0, the result is
			// 0.
			const int32 Holding = Pockets != nullptr ? Pockets->FindPocketWithItemClass(Record.SpawnClass) : -1;
			Record.PocketIndex = Holding >= 0 ? Holding : PocketItem->PocketIndex;
		}
		Records.Add(Record);
	}
	const USceneComponent* Root = Owner->GetRootComponent();
	const FTransform Transform = Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity;
	for (const FReplacement& Record : Records)
	{
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Params.Owner = Owner;
		AActor* Spawned = World->SpawnActor(Record.SpawnClass, &Transform, Params);
		if (Spawned == nullptr || Spawned->IsActorBeingDestroyed())
		{
			// The old item has not been touched yet, so after a failed spawn the player still has
			// it.
			continue;
		}
		if (UZRNInventoryItemComponent* ItemComponent = Spawned->FindComponentByClass<UZRNInventoryItemComponent>())
		{
			// SpawnerOf reads the spawner class from this same component, so it is set before the
			// item enters the inventory.
			ItemComponent->SetSpawnerClass(Record.ReplacementClass);
		}
		TWeakObjectPtr<AActor> NewItem(Spawned);
		TWeakObjectPtr<UPocketsComponent> WeakPockets(Pockets);
		// The swap waits one tick after the spawn. The weak lambda is skipped if this inventory is
		// gone by then, and Record is captured by value because Records ends with this function.
		World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateWeakLambda(this, [this, NewItem, WeakPockets, Record]() {
			AActor* Item = NewItem.Get();
			if (!IsValid(Item))
			{
				return;
			}
			UPocketsComponent* PocketsNow = WeakPockets.Get();
			const bool bPreferred = IsValid(PocketsNow) && Record.PocketIndex >= 0;
			if (bPreferred)
			{
				PocketsNow->SetPreferredPocketIndex(Record.PocketIndex);
			}
			AddItemByActor(Item);
			if (bPreferred)
			{
				// The preference is meant for this one item; left set, it would also apply to
				// whatever is added next.
				PocketsNow->SetPreferredPocketIndex(-1);
			}
			// The replacement is carried now: the replaced item goes, unless the placement took it
			// already. Keeping both would double the player's consumables.
			AActor* Old = Record.OldItem.Get();
			if (Old != nullptr && GetItems().Contains(Item))
			{
				RemoveItemByActor(Old);
				// Removal may already have destroyed the old actor, so it is checked again before
				// Destroy.
				if (IsValid(Old) && !Old->IsActorBeingDestroyed())
				{
					Old->Destroy();
				}
			}
		}));
	}
}
