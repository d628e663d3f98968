// The inventory's items: registered classes, unlocks and refused requests.
#include "Game/Components/Inventory.h"

#include "AbilitySystemComponent.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Abilities/GameplayAbility_HookShot.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Pickups/CollectibleManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "GameplayAbility.h"
#include "Kismet/GameplayStatics.h"
#include "ZRNInventoryItemComponent.h"

namespace
{
	// Null answers false, so callers can read the class name straight after this test.
	// ACollectibleBase itself passes.
	bool IsCollectibleClass(const UClass* Class)
	{
		return Class != nullptr && Class->IsChildOf(ACollectibleBase::StaticClass());
	}

}

void UInventory::LogRefusedItemRequest(const TCHAR* Call, const FString& Subject, const TCHAR* Reason)
{
	// Rate limited and with the name cut to MaxLoggedNameLength, so repeated requests or long
	// names can't flood the log.
	UE_LOG_RATE_LIMITED(RefusedItemsWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused %s of %s: %s"), *GetNameSafe(GetOwner()), Call,
		*Subject.Left(MaxLoggedNameLength), Reason);
}

bool UInventory::IsItemActorClass(const UClass* Class)
{
	// A class default's components are its default subobjects; it registers none.
	const AActor* Default = Class && Class->IsChildOf(AActor::StaticClass()) ? Cast<AActor>(Class->GetDefaultObject()) : nullptr;
	// Null and non-actor classes leave this list empty and so answer false. Reading the default
	// object answers the question without spawning an actor.
	TArray<UObject*> Subobjects;
	if (Default != nullptr)
	{
		Default->GetDefaultSubobjects(Subobjects);
	}
	return Subobjects.ContainsByPredicate([](const UObject* Subobject) { return Subobject->IsA(UZRNInventoryItemComponent::StaticClass()); });
}

bool UInventory::IsRegisteredItemClass(const UClass* Class) const
{
	const UCollectibleManager* Manager = UCollectibleManager::Get(this);
	// The lookup goes by name, so the result is compared with the class itself: another class that
	// merely shares a registered name fails. Without a manager no class counts as registered.
	return IsCollectibleClass(Class) && Manager != nullptr && Manager->FindCollectibleClass(Class->GetFName()) == Class;
}

// Returns true when the caller must stop. A null or non-collectible class is refused for the host
// too, but only a client's refusal is logged. An unregistered collectible class passes for the
// host and is refused for a client.
bool UInventory::RefuseUnregisteredItem(const TCHAR* Call, const UClass* Class)
{
	// The host's own code may name any collectible class; a client only those the game registers,
	// so what it writes into its records stays bounded by the classes that exist.
	if (!IsCollectibleClass(Class) || (IsFromClient(Call) && !IsRegisteredItemClass(Class)))
	{
		if (IsFromClient(Call))
		{
			LogRefusedItemRequest(Call, GetNameSafe(Class), TEXT("no registered collectible class"));
		}
		return true;
	}
	return false;
}

TArray<TSubclassOf<ACollectibleBase>> UInventory::ResolveItemClasses(const TArray<FName>& Names) const
{
	TArray<TSubclassOf<ACollectibleBase>> Classes;
	if (UCollectibleManager* Manager = UCollectibleManager::Get(this))
	{
		Manager->GetCollectibleClassesByName(Names, Classes);
	}
	return Classes;
}

void UInventory::GetUnlockedItems(TArray<TSubclassOf<ACollectibleBase>>& OutUnlockedItems) const
{
	OutUnlockedItems = ResolveItemClasses(SaveData.UnlockedItems);
}

bool UInventory::HasUnlockedItem(TSubclassOf<ACollectibleBase> ItemClass) const
{
	// The records hold class names, not classes, so membership is tested by name and nothing has
	// to be loaded for it.
	return IsCollectibleClass(ItemClass.Get()) && SaveData.UnlockedItems.Contains(ItemClass->GetFName());
}

void UInventory::UnlockItem(TSubclassOf<ACollectibleBase> UnlockItemClass)
{
	if (IsCollectibleClass(UnlockItemClass.Get()))
	{
		Server_UnlockItem(UnlockItemClass);
	}
}

bool UInventory::IsNewItem(TSubclassOf<ACollectibleBase> ItemClass) const
{
	return IsCollectibleClass(ItemClass.Get()) && SaveData.NewItems.Contains(ItemClass->GetFName());
}

void UInventory::SetNewItem(TSubclassOf<ACollectibleBase> ItemClass, bool bNew)
{
	if (IsCollectibleClass(ItemClass.Get()))
	{
		Server_SetNewItem(ItemClass, bNew);
	}
}

bool UInventory::HasPendingUnlockItem(TSubclassOf<ACollectibleBase> UnlockItemClass) const
{
	return IsCollectibleClass(UnlockItemClass.Get()) && PendingUnlockItems.Contains(UnlockItemClass->GetFName());
}

bool UInventory::HasPendingUnlockItems() const
{
	// Asks the resolved list, the same one GetPendingUnlockItems returns, so the two agree on
	// whether there is anything to offer.
	return !ResolveItemClasses(PendingUnlockItems).IsEmpty();
}

void UInventory::GetPendingUnlockItems(TArray<TSubclassOf<ACollectibleBase>>& OutPendingUnlockItems) const
{
	OutPendingUnlockItems = ResolveItemClasses(PendingUnlockItems);
}

void UInventory::GetPendingUnlockItemsOfClass(TSubclassOf<ACollectibleBase> CollectibleClass, TArray<TSubclassOf<ACollectibleBase>>& OutCollectibleClasses) const
{
	// Emptied before the class test, so an unusable filter gives an empty result and not the
	// caller's old entries.
	OutCollectibleClasses.Empty();
	if (!IsCollectibleClass(CollectibleClass.Get()))
	{
		return;
	}
	for (const TSubclassOf<ACollectibleBase>& Pending : ResolveItemClasses(PendingUnlockItems))
	{
		if (Pending->IsChildOf(CollectibleClass.Get()))
		{
			OutCollectibleClasses.Add(Pending);
		}
	}
}

// Ignoring a class ignores its subclasses too. With A and B pending and a base of A alone in the
// set, B is returned; with a base of both, the result is null. Null entries in the set match
// nothing.
TSubclassOf<ACollectibleBase> UInventory::GetNextPendingUnlockItem(const TSet<TSubclassOf<ACollectibleBase>>& IgnoreClasses) const
{
	for (const TSubclassOf<ACollectibleBase>& Pending : ResolveItemClasses(PendingUnlockItems))
	{
		bool bIgnored = false;
		for (const TSubclassOf<ACollectibleBase>& Ignored : IgnoreClasses)
		{
			bIgnored = bIgnored || (Ignored.Get() != nullptr && Pending->IsChildOf(Ignored.Get()));
		}
		if (!bIgnored)
		{
			return Pending;
		}
	}
	return nullptr;
}

void UInventory::ApplyPendingUnlockItem(TSubclassOf<ACollectibleBase> UnlockItemClass)
{
	if (!HasPendingUnlockItem(UnlockItemClass))
	{
		return;
	}
	// Only a client drops the name early. On the host this is the very list that
	// Server_ApplyPendingUnlockItem tests, so removing the name here would make that test fail and
	// lose the unlock.
	if (GetOwner() && !GetOwner()->HasAuthority())
	{
		// Forgotten here at once, so the menu does not offer it again while the host answers.
		PendingUnlockItems.Remove(UnlockItemClass->GetFName());
	}
	Server_ApplyPendingUnlockItem(UnlockItemClass);
}

void UInventory::ServerAddPendingUnlockItem_Implementation(TSubclassOf<ACollectibleBase> ItemCollectibleClass)
{
	if (IsFromClient(TEXT("ServerAddPendingUnlockItem")))
	{
		// Items are collected on the host, which adds their pending unlocks itself.
		LogRefusedItemRequest(TEXT("ServerAddPendingUnlockItem"), GetNameSafe(ItemCollectibleClass.Get()), TEXT("a client adds no items"));
		return;
	}
	if (!IsCollectibleClass(ItemCollectibleClass.Get()))
	{
		return;
	}
	const FName Name = ItemCollectibleClass->GetFName();
	// A second item of the same class leaves a single pending entry, yet the client is still
	// notified of it.
	PendingUnlockItems.AddUnique(Name);
	ClientNotifyUnlockItemCollected(Name);
}

void UInventory::Server_ApplyPendingUnlockItem_Implementation(TSubclassOf<ACollectibleBase> UnlockItemClass)
{
	// A lagging client may apply what the host already applied: refused quietly, never a disconnect.
	if (HasPendingUnlockItem(UnlockItemClass))
	{
		// Pending items came from the host's own collection, so this unlock is the host's.
		Server_UnlockItem(UnlockItemClass);
	}
}

void UInventory::Server_ClearPendingUnlockItems_Implementation()
{
	// The pending unlocks are dropped without being applied. The event is raised by hand, as
	// emptying the list here calls no replication callback.
	PendingUnlockItems.Empty();
	OnUnlockItemsRemoved.Broadcast();
}

void UInventory::Server_SetNewItem_Implementation(TSubclassOf<ACollectibleBase> ItemClass, bool bNew)
{
	// The refusal test comes last, so it runs and logs only with authority. Past this line the
	// class is known to be a collectible, which the name lookup below needs.
	if (!GetOwner() || !GetOwner()->HasAuthority() || RefuseUnregisteredItem(TEXT("Server_SetNewItem"), ItemClass.Get()))
	{
		return;
	}
	const FName Name = ItemClass->GetFName();
	if (bNew)
	{
		SaveData.NewItems.AddUnique(Name);
	}
	else
	{
		SaveData.NewItems.Remove(Name);
	}
	// A C++ replication callback doesn't run by itself on the machine that makes the change, so
	// the host calls it directly.
	OnRep_SetSaveData();
	GetOwner()->ForceNetUpdate();
}

void UInventory::Server_UnlockItem_Implementation(TSubclassOf<ACollectibleBase> UnlockItemClass)
{
	if (!GetOwner() || !GetOwner()->HasAuthority() || RefuseUnregisteredItem(TEXT("Server_UnlockItem"), UnlockItemClass.Get()))
	{
		return;
	}
	// A client's own request unlocks for its own record only; what the host unlocks for the
	// client's player is shared with the host's player.
	const bool bShared = IsOwnerAlive() && CachedOwnerPlayer->IsClient() && !IsFromClient(TEXT("Server_UnlockItem"));
	UnlockForOwner(UnlockItemClass);
	if (!bShared)
	{
		return;
	}
	APlayerCharacter* LocalPlayer = UCorvainHelperLibrary::GetLocalPlayerCharacter(this);
	// Without the second test, a local player who is also the owner would have the same inventory
	// handled twice.
	if (IsValid(LocalPlayer) && LocalPlayer != CachedOwnerPlayer)
	{
		// Calls UnlockForOwner and not Server_UnlockItem, so the sharing ends after this one step.
		LocalPlayer->Inventory->UnlockForOwner(UnlockItemClass);
	}
}

// Expects a valid collectible class and an owner with authority, since it tests neither;
// Server_UnlockItem checks the class and its own owner before calling.
void UInventory::UnlockForOwner(TSubclassOf<ACollectibleBase> UnlockItemClass)
{
	const FName Name = UnlockItemClass->GetFName();
	// Read before the lists change, because it later decides whether the client is notified.
	const bool bNewlyUnlocked = !SaveData.UnlockedItems.Contains(Name);
	if (bNewlyUnlocked)
	{
		SaveData.UnlockedItems.Add(Name);
		SaveData.NewItems.AddUnique(Name);
	}
	// Runs even for an item already unlocked, so a leftover pending entry is cleared. The event
	// fires only when this removal empties the list, not when the list was empty before.
	const bool bRemoved = PendingUnlockItems.Remove(Name) > 0;
	if (bRemoved && PendingUnlockItems.IsEmpty())
	{
		OnUnlockItemsRemoved.Broadcast();
	}
	// A repeated unlock that changes neither list sends no update. An item that was pending but
	// already unlocked goes on to the update, without the client notification.
	if (!bRemoved && !bNewlyUnlocked)
	{
		return;
	}
	OnRep_SetSaveData();
	GetOwner()->ForceNetUpdate();
	if (bNewlyUnlocked)
	{
		ClientNotifyUnlockItemApplied(UnlockItemClass);
	}
}

void UInventory::OnRep_PendingUnlockItems()
{
	// The host code that empties the list raises this event itself; here it is raised when the
	// list's replication callback runs.
	if (PendingUnlockItems.IsEmpty())
	{
		OnUnlockItemsRemoved.Broadcast();
	}
}

void UInventory::ServerAddXRay_Implementation(ACollectibleBase* XRayCollectible)
{
	if (IsFromClient(TEXT("ServerAddXRay")))
	{
		// X-rays are pickups, collected on the host, which adds them itself.
		LogRefusedItemRequest(TEXT("ServerAddXRay"), GetNameSafe(XRayCollectible), TEXT("a client adds no items"));
		return;
	}
	if (!IsValid(XRayCollectible) || XRayCollectible->IsActorBeingDestroyed())
	{
		return;
	}
	// The class is recorded, not the actor, so the entry doesn't depend on the pickup staying
	// alive. Two X-rays of one class make one entry, and ServerRemoveXRay takes that entry away
	// for both.
	const TSubclassOf<ACollectibleBase> Class = XRayCollectible->GetClass();
	XRays.AddUnique(Class);
	ClientNotifyXrayCollected(Class);
}

void UInventory::ServerRemoveXRay_Implementation(ACollectibleBase* XRayCollectible)
{
	if (IsValid(XRayCollectible) && !XRayCollectible->IsActorBeingDestroyed())
	{
		XRays.Remove(XRayCollectible->GetClass());
	}
}

void UInventory::CollectItem(TSubclassOf<ACollectibleBase> CollectibleClass, TSubclassOf<AActor> ItemClass, AActor* ItemActor)
{
	if (GetOwner() && GetOwner()->HasAuthority())
	{
		CollectItemOnHost(CollectibleClass, ItemClass, ItemActor);
	}
	else
	{
		Server_CollectItem(CollectibleClass, ItemClass, ItemActor);
	}
}

void UInventory::Server_CollectItem_Implementation(TSubclassOf<ACollectibleBase> CollectibleClass, TSubclassOf<AActor> ItemClass, AActor* ItemActor)
{
	if (IsFromClient(TEXT("Server_CollectItem")))
	{
		// A client restores its own carried items this way: only item classes and items nobody
		// else holds, and no more than an inventory carries.
		const TCHAR* Refusal = nullptr;
		// The class tests come first because the branch after them uses ItemClass in IsA. A null
		// ItemActor is acceptable: the host then spawns the item.
		if (!IsRegisteredItemClass(CollectibleClass.Get()) || !IsItemActorClass(ItemClass.Get()))
		{
			Refusal = TEXT("no registered collectible and item class");
		}
		else if (ItemActor != nullptr && (!ItemActor->IsA(ItemClass.Get()) || (ItemActor->GetOwner() != nullptr && ItemActor->GetOwner() != GetOwner())))
		{
			Refusal = TEXT("an item of another class or another owner");
		}
		else if (GetItems().Num() >= MaxCarriedItems)
		{
			// Tested before the item is added, so an inventory one short of MaxCarriedItems still
			// takes one more.
			Refusal = TEXT("the inventory is full");
		}
		if (Refusal != nullptr)
		{
			LogRefusedItemRequest(TEXT("Server_CollectItem"), GetNameSafe(ItemClass.Get()), Refusal);
			return;
		}
	}
	CollectItemOnHost(CollectibleClass, ItemClass, ItemActor);
}

void UInventory::CollectItemOnHost(TSubclassOf<ACollectibleBase> CollectibleClass, TSubclassOf<AActor> ItemClass, AActor* ItemActor)
{
	AActor* Owner = GetOwner();
	UWorld* World = GetWorld();
	if (Owner == nullptr || World == nullptr)
	{
		return;
	}
	const USceneComponent* Root = Owner->GetRootComponent();
	const FVector Location = (Root ? Root->GetComponentLocation() : FVector::ZeroVector) + FVector(0.f, 0.f, 100.f);
	const FTransform Transform(FRotator::ZeroRotator, Location, FVector::OneVector);
	AActor* Item = ItemActor;
	// A usable actor is kept. Otherwise, as after a client request without an actor or an item
	// lost during loading, a new one is spawned from ItemClass.
	if (!IsValid(Item) || Item->IsActorBeingDestroyed())
	{
		if (ItemClass.Get() == nullptr || !ItemClass->IsChildOf(AActor::StaticClass()))
		{
			return;
		}
		FActorSpawnParameters Parameters;
		Parameters.Owner = Owner;
		// The spawn point is close to the owner, where a collision test could otherwise move the
		// item or refuse the spawn.
		Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Item = World->SpawnActor<AActor>(ItemClass.Get(), Transform, Parameters);
		if (Item == nullptr)
		{
			return;
		}
	}
	else if (Item->GetOwner() == nullptr)
	{
		// Only an item without an owner is moved and claimed; one that already has an owner keeps
		// its place and that owner. The teleport flag keeps the jump from turning into physics
		// velocity.
		Item->SetActorTransform(Transform, false, nullptr, ETeleportType::TeleportPhysics);
		Item->SetOwner(Owner);
	}
	// Tested again because code run by the spawn or the move may have destroyed the item.
	if (Item->IsActorBeingDestroyed())
	{
		return;
	}
	if (UZRNInventoryItemComponent* ItemComponent = Item->FindComponentByClass<UZRNInventoryItemComponent>())
	{
		// Set before AddItemByActor, so the collectible class is already on the component when the
		// item is added. Items without the component are added all the same.
		ItemComponent->SetSpawnerClass(CollectibleClass.Get());
	}
	AddItemByActor(Item);
}

void UInventory::SaveAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel)
{
	ServerSaveAbility(AbilityClass, AbilityLevel);
}

void UInventory::ServerSaveAbility_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel)
{
	const UClass* Class = AbilityClass.Get();
	if (Class == nullptr || !Class->IsChildOf(UGameplayAbility::StaticClass()))
	{
		return;
	}
	if (!IsGrantedToOwner(AbilityClass, AbilityLevel))
	{
		UE_LOG_RATE_LIMITED(RefusedAbilityWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused to save ability %s at level %d: its player was not granted it"),
			*GetNameSafe(GetOwner()), *Class->GetName(), AbilityLevel);
		return;
	}
	// One entry per ability class, so the list is bounded by the classes that exist.
	const FName AbilityName = Class->GetFName();
	FInventoryGameplayAbility* Entry = SaveData.GameplayAbilities.FindByPredicate([AbilityName](const FInventoryGameplayAbility& Held) { return Held.AbilityName == AbilityName; });
	// Saving the same level again changes nothing and raises no event.
	if (Entry != nullptr && Entry->AbilityLevel == AbilityLevel)
	{
		return;
	}
	if (Entry != nullptr)
	{
		// The last level saved replaces the earlier one, even if it is lower: 3 followed by 1
		// leaves 1.
		Entry->AbilityLevel = AbilityLevel;
	}
	else
	{
		SaveData.GameplayAbilities.Add({AbilityName, AbilityLevel});
	}
	OnRep_SetSaveData();
	UProgressManager* Progress = UProgressManager::Get(this);
	if (CachedOwnerPlayer != nullptr && Progress != nullptr)
	{
		Progress->OnPlayerAbilitesChanged.Broadcast(CachedOwnerPlayer);
	}
}

bool UInventory::IsGrantedToOwner(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel) const
{
	// The host saves what its own player learns as it grants it; a client's word is checked
	// against the abilities the host granted that client's player.
	const APawn* Owner = Cast<APawn>(GetOwner());
	if (Owner == nullptr || Owner->IsLocallyControlled())
	{
		return true;
	}
	const APlayerCharacter* Player = Cast<APlayerCharacter>(Owner);
	UAbilitySystemComponent* Abilities = Player != nullptr ? Player->GetAbilitySystemComponent() : nullptr;
	const FGameplayAbilitySpec* Spec = Abilities != nullptr ? Abilities->FindAbilitySpecFromClass(AbilityClass) : nullptr;
	// The level must match exactly: an ability granted at 2 is refused at 1 and at 3. A missing
	// player, ability system or spec is refused as well.
	return Spec != nullptr && Spec->Level == AbilityLevel;
}

bool UInventory::HasAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 AbilityLevel) const
{
	if (AbilityClass.Get() == nullptr)
	{
		return false;
	}
	for (const FInventoryGameplayAbility& Entry : SaveData.GameplayAbilities)
	{
		// The level is compared first, so the lookup by name is spent only on entries that could
		// count. For a required level of 2, an entry at 3 is looked up and one at 1 is skipped.
		const UClass* Saved = Entry.AbilityLevel >= AbilityLevel ? UCorvainHelperLibrary::GetClassByName(Entry.AbilityName.ToString(), true) : nullptr;
		// A saved subclass satisfies a question about its base class; a name that finds no class
		// is passed over.
		if (Saved != nullptr && Saved->IsChildOf(UGameplayAbility::StaticClass()) && Saved->IsChildOf(AbilityClass.Get()))
		{
			return true;
		}
	}
	return false;
}

bool UInventory::HasHookShotAbility(int32 AbilityLevel) const
{
	return HasAbility(UGameplayAbility_HookShot::StaticClass(), AbilityLevel);
}

void UInventory::CheckHookShotEnabled()
{
	// Level 0 accepts an entry saved at zero or any higher level. Without one, nothing is
	// broadcast.
	if (HasAbility(UGameplayAbility_HookShot::StaticClass(), 0))
	{
		OnHookShotEnabled.Broadcast(false);
	}
}
