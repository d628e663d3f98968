// The referee's shop: the players' pockets, each purchase at a shop box and each consumable used.
#include "Game/Debug/ArenaReferee.h"

#include "Components/InputComponent.h"
#include "EngineUtils.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/LevelObjects/ShopBox.h"
#include "Game/Components/InventoryCollectible.h"
#include "Game/Player/PlayerCharacter.h"

namespace
{
	const FName PocketsName(TEXT("Pockets"));
	// One action stands for the whole set: if it is bound, the pocket buttons are taken as bound.
	const FName FirstConsumeAction(TEXT("Consumable1"));

	bool HasPocketInput(const UInputComponent& Input)
	{
		for (int32 Index = 0; Index < Input.GetNumActionBindings(); ++Index)
		{
			if (Input.GetActionBinding(Index).ActionName == FirstConsumeAction)
			{
				return true;
			}
		}
		return false;
	}
}

void AArenaReferee::WatchShops()
{
	for (TActorIterator<AShopBox> It(GetWorld()); It; ++It)
	{
		It->OnItemBought.AddUniqueDynamic(this, &AArenaReferee::OnShopItemBought);
	}
}

// The pockets check keeps a pawn to one component, so a pawn that has its own keeps it and a
// second call adds nothing.
void AArenaReferee::GivePockets(APawn* Pawn)
{
	// Made on the host, which owns the placements; a client receives them with the pawn.
	if (!bPlayerPockets || !Pawn->HasAuthority() || Pawn->FindComponentByClass<UPocketsComponent>() != nullptr)
	{
		return;
	}
	UPocketsComponent* Pockets = NewObject<UPocketsComponent>(Pawn, PocketsName);
	// Replication is switched on before the component is registered, so it is already a replicated
	// one when it joins the pawn.
	Pockets->SetIsReplicated(true);
	Pockets->RegisterComponent();
}

// Meant to be called repeatedly: a record whose pawn or pockets are not there yet is passed over
// and tried again on the next call, while one already watched is skipped by its flag.
void AArenaReferee::WatchPlayerPockets()
{
	for (FPlayerRecord& Record : Players)
	{
		APlayerCharacter* Player = Cast<APlayerCharacter>(Record.Pawn.Get());
		UPocketsComponent* Pockets = Player != nullptr ? Player->FindComponentByClass<UPocketsComponent>() : nullptr;
		if (Pockets == nullptr || Record.bPocketsWatched)
		{
			continue;
		}
		Record.bPocketsWatched = true;
		// The use happens on the host: it is told there, whoever carried the item.
		if (Player->HasAuthority())
		{
			Player->Inventory->OnInventoryItemConsume.AddUniqueDynamic(this, &AArenaReferee::OnPlayerItemConsumed);
			Player->Inventory->OnNoConsumeConsumable.AddUniqueDynamic(this, &AArenaReferee::OnPlayerItemUsedWithoutConsume);
		}
		// Pockets given after the player bound its input: its buttons and consume relays, once.
		if (Player->IsLocallyControlled() && Player->InputComponent != nullptr && !HasPocketInput(*Player->InputComponent))
		{
			// The HasPocketInput test above matters here: a second set of bindings would make one
			// press act twice.
			Pockets->SetupPlayerInputComponent(Player->InputComponent);
			Pockets->OnSelectAndConsumePressed.AddUniqueDynamic(Player, &APlayerCharacter::SelectAndConsume);
			Pockets->OnSelectAndConsumeReleased.AddUniqueDynamic(Player, &APlayerCharacter::ConsumeReleased);
		}
	}
}

void AArenaReferee::OnShopItemBought(AShopBox* ShopBox, UClass* ItemClass, int32 Price, AActor* Buyer)
{
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Buyer);
	const int32 MoneyLeft = Player != nullptr ? Player->Inventory->GetMoney() : 0;
	// Only the item's class is known at a purchase, so the class default object stands in for the
	// pickup. This records the name that LogItemUsed looks up when the item is used later.
	NotePickupOfItem(ItemClass != nullptr ? Cast<ACollectibleBase>(ItemClass->GetDefaultObject()) : nullptr);
	UE_LOG(Arena, Log, TEXT("%s bought %s for %d, money left %d"), *NameOfPlayer(Buyer), *GetNameSafe(ItemClass), Price, MoneyLeft);
}

void AArenaReferee::OnPlayerItemConsumed(UInventory* Inventory, UObject* InventoryItem)
{
	// The consumed object is a component, and the actor that owns it is what gets named. Anything
	// else is passed on as null.
	const UActorComponent* Item = Cast<UActorComponent>(InventoryItem);
	LogItemUsed(Inventory, Item != nullptr ? Item->GetOwner() : nullptr, TEXT(""));
}

void AArenaReferee::OnPlayerItemUsedWithoutConsume(UInventory* Inventory, UConsumableComponent* Consumable)
{
	LogItemUsed(Inventory, Consumable != nullptr ? Consumable->GetOwner() : nullptr, TEXT(" (kept)"));
}

void AArenaReferee::LogItemUsed(UInventory* Inventory, const AActor* Item, const TCHAR* Suffix)
{
	// Named as the player picked it up: by the pickup that put the item in its pocket.
	const UClass* ItemClass = Item != nullptr ? Item->GetClass() : nullptr;
	// Without a noted pickup the item goes by its own class name, and a null item by the "None"
	// that GetNameSafe returns.
	const FString* Pickup = ItemClass != nullptr ? PickupOfItemClass.Find(ItemClass->GetName()) : nullptr;
	const FString Name = Pickup != nullptr ? *Pickup : GetNameSafe(ItemClass);
	UE_LOG(Arena, Log, TEXT("%s used %s%s"), *NameOfPlayer(Inventory != nullptr ? Inventory->GetOwner() : nullptr), *Name, Suffix);
}

void AArenaReferee::NotePickupOfItem(const ACollectibleBase* Collectible)
{
	const AInventoryCollectible* Carried = Cast<AInventoryCollectible>(Collectible);
	FString Package;
	FString ItemClassName;
	// Works on the path's text and splits at the last dot: "/Game/Items/Potion.Potion_C" gives the
	// key "Potion_C", the form GetClass()->GetName() has in LogItemUsed. A path without a dot
	// notes nothing.
	if (Carried != nullptr && Carried->ItemClass.ToString().Split(TEXT("."), &Package, &ItemClassName, ESearchCase::CaseSensitive, ESearchDir::FromEnd))
	{
		PickupOfItemClass.Add(ItemClassName, Collectible->GetClass()->GetName());
	}
}
