/*
 * Works out what each pocket holds by walking the inventory on each query, so there is no second
 * list to keep in step: moving an item means writing the index on its item component. The
 * authority reacts to inventory additions by choosing a pocket and clearing out items of another
 * kind, and recomputes the count when modifiers, save flags or the minimum change. Selection and
 * count replicate to clients, whose notifications raise the same events the host broadcasts
 * directly. In the other direction, a client sends selection steps, compaction requests and its
 * nomination as server calls.
 */
#include "Game/Components/PocketsComponent.h"

#include "Components/InputComponent.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/PocketItemComponent.h"
#include "Game/Components/InventoryCollectible.h"
#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Net/UnrealNetwork.h"
#include "UI/CorvainHUD.h"
#include "ZRNInventoryComponent.h"
#include "ZRNInventoryItemComponent.h"

namespace
{
	// Each of these save flags that is set adds one pocket in UpdatePocketCount.
	const FName PocketCountUpFlags[] = {TEXT("PocketCountUp1"), TEXT("PocketCountUp2"), TEXT("PocketCountUp3"), TEXT("PocketCountUp4")};

	UPocketItemComponent* FindPocketItem(const AActor* Item)
	{
		return IsValid(Item) ? Item->FindComponentByClass<UPocketItemComponent>() : nullptr;
	}
}

UPocketsComponent::UPocketsComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	SetIsReplicatedByDefault(true);
}

void UPocketsComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UPocketsComponent, PocketCount);
	DOREPLIFETIME(UPocketsComponent, PocketIndex);
}

void UPocketsComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	// Looked up on every machine, not just the host, because clients run the same queries. Until
	// this is set, each pocket reads as empty.
	InventoryComp = Owner != nullptr ? Owner->FindComponentByClass<UZRNInventoryComponent>() : nullptr;
	if (ComponentHasAuthority())
	{
		if (IsValid(InventoryComp))
		{
			// The unique form keeps a repeated BeginPlay from binding twice, which would place
			// each new item twice.
			InventoryComp->OnItemAdded.AddUniqueDynamic(this, &UPocketsComponent::HandleAddItem);
		}
		if (UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr)
		{
			Connection->OnConnectionsChanged.AddUniqueDynamic(this, &UPocketsComponent::HandleMetaModifiersChanged);
		}
		if (UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(this))
		{
			SaveGame->OnFlagChanged.AddUniqueDynamic(this, &UPocketsComponent::HandleFlagChanged);
		}
		// Runs after the bindings, so modifiers and flags that were already there are counted
		// without waiting for a change event.
		UpdatePocketCount();
	}
	NominationIndex = 0;
}

void UPocketsComponent::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	if (PlayerInputComponent == nullptr)
	{
		return;
	}
	// The payload is stored with the binding and passed to the method when the key fires.
	// PocketLeft therefore calls HandleModifyAction(-1, true).
	auto Bind = [&](const TCHAR* Action, EInputEvent Event, auto Method, auto... Payload) {
		FInputActionBinding Binding;
		Binding.ActionName = Action;
		Binding.KeyEvent = Event;
		Binding.ActionDelegate.BindUObject(this, Method, Payload...);
		PlayerInputComponent->AddActionBinding(MoveTemp(Binding));
	};
	Bind(TEXT("PocketLeft"), IE_Pressed, &UPocketsComponent::HandleModifyAction, -1, true);
	Bind(TEXT("PocketRight"), IE_Pressed, &UPocketsComponent::HandleModifyAction, 1, true);
	const TCHAR* ConsumeActions[] = {TEXT("Consumable1"), TEXT("Consumable2"), TEXT("Consumable3")};
	// All three buttons are bound whatever the count is now, since the count can change later.
	// ConsumeItem compares the pocket with PocketCount on each press and release.
	for (int32 Pocket = 0; Pocket < 3; ++Pocket)
	{
		Bind(ConsumeActions[Pocket], IE_Pressed, &UPocketsComponent::ConsumeItem, Pocket, true);
		Bind(ConsumeActions[Pocket], IE_Released, &UPocketsComponent::ConsumeItem, Pocket, false);
	}
	Bind(TEXT("NominateConsumable"), IE_Pressed, &UPocketsComponent::MoveNominationIndex);
}

// ---- Queries

TArray<UPocketItemComponent*> UPocketsComponent::GetPocketItems() const
{
	TArray<UPocketItemComponent*> Items;
	if (!IsValid(InventoryComp))
	{
		return Items;
	}
	for (AActor* Item : InventoryComp->GetItems())
	{
		// An item being destroyed is skipped even while the inventory still lists it, so its
		// pocket already reads as empty. The null check comes first and also covers Item, as
		// FindPocketItem returns null for an invalid actor.
		if (UPocketItemComponent* PocketItem = FindPocketItem(Item); PocketItem != nullptr && !Item->IsActorBeingDestroyed())
		{
			Items.Add(PocketItem);
		}
	}
	return Items;
}

TArray<AActor*> UPocketsComponent::GetPocketItemStack(int32 Index) const
{
	TArray<AActor*> Stack;
	for (UPocketItemComponent* PocketItem : GetPocketItems())
	{
		if (PocketItem->PocketIndex == Index)
		{
			Stack.Add(PocketItem->GetOwner());
		}
	}
	return Stack;
}

AActor* UPocketsComponent::GetPocketItem(int32 Index) const
{
	for (UPocketItemComponent* PocketItem : GetPocketItems())
	{
		if (PocketItem->PocketIndex == Index)
		{
			return PocketItem->GetOwner();
		}
	}
	return nullptr;
}

bool UPocketsComponent::AreAllPocketsEmpty() const
{
	for (int32 Index = 0; Index < PocketCount; ++Index)
	{
		if (GetPocketItem(Index) != nullptr)
		{
			return false;
		}
	}
	return true;
}

bool UPocketsComponent::IsAnyPocketEmpty() const
{
	// Relies on GetCurrentAvailablePocket returning PocketCount when all are full: with 3 full
	// pockets, 3 < 3 is false.
	return GetCurrentAvailablePocket() < PocketCount;
}

int32 UPocketsComponent::GetCurrentAvailablePocket() const
{
	for (int32 Index = 0; Index < PocketCount; ++Index)
	{
		if (GetPocketItem(Index) == nullptr)
		{
			return Index;
		}
	}
	// The count is capped by MaxPocketCount, so a negative setting there would make it negative;
	// the result is held at 0 or more.
	return FMath::Max(PocketCount, 0);
}

int32 UPocketsComponent::GetNextAvailablePocket() const
{
	const int32 Available = GetCurrentAvailablePocket();
	// With 3 pockets and pocket 1 the first empty one, this gives 2. The result can equal
	// PocketCount, so check the range before using it as a pocket.
	return Available < PocketCount ? Available + 1 : FMath::Max(PocketCount, 0);
}

int32 UPocketsComponent::GetIndexWithTagInAnyPocket(FGameplayTag ItemTag) const
{
	for (int32 Index = 0; Index < PocketCount; ++Index)
	{
		// Comparing the first item is enough, because the items sharing a pocket are meant to
		// share a tag; HandleAddItem removes the others.
		const UPocketItemComponent* First = FindPocketItem(GetPocketItem(Index));
		if (First != nullptr && First->ItemTag == ItemTag)
		{
			return Index;
		}
	}
	return -1;
}

AActor* UPocketsComponent::GetItemWithTagInAnyPocket(FGameplayTag ItemTag) const
{
	const int32 Index = GetIndexWithTagInAnyPocket(ItemTag);
	return Index >= 0 ? GetPocketItem(Index) : nullptr;
}

int32 UPocketsComponent::FindPocketWithItemClass(UClass* ActorClass) const
{
	// A null class fails the loop condition at once and gives -1.
	for (int32 Index = 0; ActorClass != nullptr && Index < PocketCount; ++Index)
	{
		const AActor* First = GetPocketItem(Index);
		if (First != nullptr && First->IsA(ActorClass))
		{
			return Index;
		}
	}
	return -1;
}

int32 UPocketsComponent::FindFreeOrMatchingPocket(const FGameplayTag& ItemTag) const
{
	for (int32 Index = 0; Index < PocketCount; ++Index)
	{
		const AActor* First = GetPocketItem(Index);
		// The lowest index that passes wins, whether it is empty or matching. With A in selected
		// pocket 0, B in pocket 1 and pocket 2 empty, a new B goes to 1 and a new C goes to 2. The
		// second lookup cannot be null, since GetPocketItem only returns actors that have the
		// component.
		if ((First == nullptr && Index != PocketIndex) || (First != nullptr && FindPocketItem(First)->ItemTag == ItemTag))
		{
			return Index;
		}
	}
	return -1;
}

bool UPocketsComponent::IsItemInAnyPocket(AInventoryCollectible* InventoryCollectible)
{
	const AActor* ItemActor = IsValid(InventoryCollectible) ? InventoryCollectible->ItemActor : nullptr;
	const UPocketItemComponent* PocketItem = FindPocketItem(ItemActor);
	// An empty selected pocket also gives false: the item would simply go there, as in
	// HandleAddItem. This early return leaves PocketIndexWithDuplicate at its former value.
	if (PocketItem == nullptr || ItemActor->FindComponentByClass<UZRNInventoryItemComponent>() == nullptr || GetSelectedPocketItem() == nullptr)
	{
		return false;
	}
	PocketIndexWithDuplicate = FindFreeOrMatchingPocket(PocketItem->ItemTag);
	return PocketIndexWithDuplicate >= 0;
}

// ---- Count

void UPocketsComponent::UpdatePocketCount()
{
	if (!ComponentHasAuthority())
	{
		return;
	}
	const int32 OldCount = PocketCount;
	// Summed in 64 bits so that large modifier values cannot overflow before the clamping below.
	int64 Count = 1;
	const AActor* Owner = GetOwner();
	if (const UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr)
	{
		TArray<UMetaModifierComponent*> Modifiers;
		Connection->GetConnectedMetaModifiers(Modifiers);
		for (const UMetaModifierComponent* Modifier : Modifiers)
		{
			Count += IsValid(Modifier) ? Modifier->IncreasePocketCount : 0;
		}
	}
	if (const UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(this))
	{
		for (const FName& Flag : PocketCountUpFlags)
		{
			Count += SaveGame->GetFlag(Flag) ? 1 : 0;
		}
	}
	Count = FMath::Max<int64>(Count, MinimumPocketCount);
	// The maximum is applied after the minimum and so wins over it. One base pocket, a modifier of
	// 1 and two flags make 4, which a maximum of 3 cuts to 3; a minimum of 5 would still end at 3.
	// Negative modifiers that bring the sum below 1 give 1.
	PocketCount = Count < 1 ? 1 : static_cast<int32>(FMath::Min<int64>(Count, MaxPocketCount));
	// Announced only on a real change. Clients raise the same event from their replication
	// notification.
	if (PocketCount != OldCount)
	{
		OnPocketCountChanged.Broadcast(this);
	}
}

void UPocketsComponent::SetMinimumPocketCount(int32 Count)
{
	if (ComponentHasAuthority())
	{
		MinimumPocketCount = Count;
		UpdatePocketCount();
	}
}

// ---- Placement (host)

bool UPocketsComponent::IsLocalControllerUsed() const
{
	const UCorvainSaveGame* SaveGame = UCorvainGameplayStatics::GetSaveGame(this);
	return SaveGame == nullptr || SaveGame->bIsControllerUsed;
}

bool UPocketsComponent::IsControllerUsedForPlacement() const
{
	const APawn* Pawn = Cast<APawn>(GetOwner());
	// For a remote player the local save game describes the host's own device, so the value last
	// reported by the owning client is used. Until a report arrives it is true, which means a
	// controller.
	return Pawn == nullptr || Pawn->IsLocallyControlled() ? IsLocalControllerUsed() : bOwnerControllerUsed;
}

int32 UPocketsComponent::GetNominationForPlacement() const
{
	const APawn* Pawn = Cast<APawn>(GetOwner());
	return Pawn == nullptr || Pawn->IsLocallyControlled() ? NominationIndex : OwnerNominationIndex;
}

void UPocketsComponent::HandleAddItem(UZRNInventoryComponent* Inventory, AActor* Item)
{
	UPocketItemComponent* NewItem = FindPocketItem(Item);
	if (NewItem == nullptr || !ComponentHasAuthority())
	{
		return;
	}
	int32 Target = PocketIndex;
	// The selected pocket is used whenever it is empty, before looking for a pocket with the same
	// tag.
	if (GetPocketItem(PocketIndex) != nullptr)
	{
		Target = FindFreeOrMatchingPocket(NewItem->ItemTag);
	}
	if (Target == -1)
	{
		// No pocket is empty or matching, so something has to give way. With A in selected pocket
		// 0 and B in pocket 1, a new C replaces A on a controller. With keyboard and mouse and a
		// nomination of 1, it replaces B and the selection moves to 1.
		if (IsControllerUsedForPlacement())
		{
			Target = PocketIndex;
		}
		else
		{
			Target = GetNominationForPlacement();
			SelectPocket(Target);
		}
	}
	// The index must be written before the loop below, which finds the items to remove by
	// comparing theirs with it. A preferred pocket overrides the target but does not undo a
	// selection change made above.
	NewItem->PocketIndex = PreferredPocketIndex >= 0 ? PreferredPocketIndex : Target;
	// GetPocketItems returns its own array, so taking items out of the inventory inside the loop
	// does not disturb the iteration.
	for (UPocketItemComponent* Other : GetPocketItems())
	{
		if (Other == NewItem || Other->PocketIndex != NewItem->PocketIndex || Other->ItemTag == NewItem->ItemTag)
		{
			continue;
		}
		if (PreferredPocketIndex >= 0)
		{
			// Forgotten first: a destroyed item left in the list would still count as carried.
			if (UZRNInventoryItemComponent* OtherItem = Other->GetOwner()->FindComponentByClass<UZRNInventoryItemComponent>())
			{
				OtherItem->RemoveFromInventory();
			}
			Other->GetOwner()->Destroy();
		}
		else
		{
			DropDisplacedItem(*Other);
		}
	}
}

void UPocketsComponent::DropDisplacedItem(UPocketItemComponent& Displaced)
{
	AActor* Item = Displaced.GetOwner();
	UZRNInventoryItemComponent* ItemComponent = Item->FindComponentByClass<UZRNInventoryItemComponent>();
	// Without this, an item picked up again later would still carry its old index and could count
	// as occupying that pocket.
	Displaced.PocketIndex = -1;
	if (ItemComponent != nullptr)
	{
		ItemComponent->RemoveFromInventory();
	}
	const AActor* InventoryOwner = GetOwner();
	UWorld* World = GetWorld();
	UClass* PickupClass = ItemComponent != nullptr ? ItemComponent->GetSpawnerClass().Get() : nullptr;
	if (World == nullptr || InventoryOwner == nullptr || PickupClass == nullptr || !PickupClass->IsChildOf(AActor::StaticClass()))
	{
		return;
	}
	// By default 100 units ahead of the owner and 100 above its location: at the origin, facing
	// along X, that is (100, 0, 100).
	const FVector Location = bHasDropLocationOverride ? DropLocationOverride
														: InventoryOwner->GetActorLocation() + InventoryOwner->GetActorForwardVector() * 100.f + FVector(0.f, 0.f, 100.f);
	const FTransform Transform(FRotator::ZeroRotator, Location);
	// Deferred, so that replication and the dropped state are set before FinishSpawning lets the
	// pickup begin play. AlwaysSpawn keeps a blocked spot from preventing the drop.
	AActor* Spawned = World->SpawnActorDeferred<AActor>(PickupClass, Transform, nullptr, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	AInventoryCollectible* Pickup = Cast<AInventoryCollectible>(Spawned);
	if (Pickup == nullptr || Pickup->IsActorBeingDestroyed())
	{
		// The class may be some other kind of actor. Its deferred spawn still has to be finished,
		// or it would stay half constructed in the world.
		if (Spawned != nullptr)
		{
			Spawned->FinishSpawning(Transform);
		}
		return;
	}
	Pickup->SetReplicates(true);
	Pickup->SetDropped(true);
	Pickup->FinishSpawning(Transform);
	Pickup->SetItemActor(Item);
}

void UPocketsComponent::SetDropLocationOverride(FVector NewLocation)
{
	DropLocationOverride = NewLocation;
	// A separate flag marks the override, so the world origin is a usable location too. It applies
	// to each drop until it is cleared.
	bHasDropLocationOverride = true;
}

void UPocketsComponent::ClearDropLocationOverride()
{
	bHasDropLocationOverride = false;
	DropLocationOverride = FVector::ZeroVector;
}

// ---- Selection

void UPocketsComponent::SelectPocket(int32 NewIndex)
{
	// Raises no event, so callers that want listeners told must broadcast themselves. On a client
	// this changes only the local copy, because replication runs from host to client.
	PocketIndex = NewIndex;
}

void UPocketsComponent::LogRefusedCall(const TCHAR* Call, int32 Value, const TCHAR* Reason)
{
	// Both refused calls share this one limiter, so a warning from one can hold back a warning
	// from the other.
	UE_LOG_RATE_LIMITED(RefusedCallWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused %s of %d: %s"), *GetNameSafe(GetOwner()), Call, Value, Reason);
}

void UPocketsComponent::Server_ModifySelectedPocket_Implementation(int32 Modification)
{
	if (!ComponentHasAuthority())
	{
		return;
	}
	// Widened before taking the absolute value, since the lowest int32 has no positive counterpart
	// in 32 bits.
	if (FMath::Abs(static_cast<int64>(Modification)) > 1 && UNetDriver::FindRemoteCallSender(this, TEXT("Server_ModifySelectedPocket")) != nullptr)
	{
		LogRefusedCall(TEXT("Server_ModifySelectedPocket"), Modification, TEXT("a client's pocket inputs move by one at most"));
		return;
	}
	const APawn* Pawn = Cast<APawn>(GetOwner());
	const ACorvainPlayerController* Controller = Pawn != nullptr ? Cast<ACorvainPlayerController>(Pawn->GetController()) : nullptr;
	const ACorvainHUD* HUD = Controller != nullptr ? Cast<ACorvainHUD>(Controller->GetHUD()) : nullptr;
	// Applies only where the controller has this kind of HUD on this machine; without one the step
	// goes ahead.
	if (HUD != nullptr && !HUD->bSystemMenuEnabled)
	{
		return;
	}
	const int32 OldIndex = PocketIndex;
	int32 NewIndex = 0;
	if (!AreAllPocketsEmpty())
	{
		// In 64 bits: a host's own call may pass any int32.
		int64 Index = PocketIndex;
		for (int32 Pass = 0; Pass <= PocketCount; ++Pass)
		{
			Index += Modification;
			// Stepping past either end lands on the opposite end, not on a remainder: with 3
			// pockets, 2 plus 2 gives 0. With items in 0 and 2 and a step of 1 from 0, pocket 1 is
			// passed over and 2 is chosen. A step of 0 tests only the current pocket, and if no
			// pass finds an item NewIndex stays 0.
			Index = Index > PocketCount - 1 ? 0 : (Index < 0 ? PocketCount - 1 : Index);
			if (GetPocketItem(static_cast<int32>(Index)) != nullptr)
			{
				NewIndex = static_cast<int32>(Index);
				break;
			}
		}
	}
	SelectPocket(NewIndex);
	// Sends the distance between the indices, not the requested step: wrapping from 2 to 0 reports
	// -2, and an unchanged selection reports 0.
	OnSelectedPocketChanged.Broadcast(this, NewIndex - OldIndex);
}

void UPocketsComponent::OptimizePockets()
{
	if (ComponentHasAuthority())
	{
		Server_OptimizePockets_Implementation();
	}
	else
	{
		Server_OptimizePockets();
	}
}

void UPocketsComponent::Server_OptimizePockets_Implementation()
{
	if (!ComponentHasAuthority() || AreAllPocketsEmpty())
	{
		return;
	}
	// Going upwards lets a whole row move in one call: with 0 empty, A in 1 and B in 2, A moves to
	// 0, which empties 1 for B. A gap of two closes by only one place per call. The last pass
	// looks at pocket PocketCount, where items may remain after the count has shrunk.
	for (int32 Index = 0; Index < PocketCount; ++Index)
	{
		if (GetPocketItem(Index) != nullptr || GetPocketItem(Index + 1) == nullptr)
		{
			continue;
		}
		for (AActor* Item : GetPocketItemStack(Index + 1))
		{
			FindPocketItem(Item)->PocketIndex = Index;
		}
	}
	// A zero step keeps the selection if its pocket still holds something, and otherwise moves it
	// to 0. It also raises the selection event.
	Server_ModifySelectedPocket_Implementation(0);
}

// ---- Direct consume buttons and nomination (local)

void UPocketsComponent::ConsumeItem(int32 Pocket, bool bPressed)
{
	bSelectAndConsumeHeld = true;
	// The direct buttons work only with keyboard and mouse, and only while bNoConsumableSwitching
	// is set.
	if (UCorvainGameplayStatics::GetSaveGame(this) == nullptr || AreAllPocketsEmpty() || Pocket >= PocketCount || !bNoConsumableSwitching || IsLocalControllerUsed())
	{
		return;
	}
	if (GetPocketItem(Pocket) == nullptr)
	{
		return;
	}
	// Done on press and release alike, so the listeners of either event find this pocket selected.
	SelectPocket(Pocket);
	if (bPressed)
	{
		PocketIndexWithDuplicate = -1;
		OnSelectAndConsumePressed.Broadcast(this);
		if (!IsLocalControllerUsed())
		{
			OnPocketSelectAndConsumeVisuals.Broadcast(PocketIndex);
		}
		return;
	}
	bSelectAndConsumeHeld = false;
	OnSelectAndConsumeReleased.Broadcast(this);
	if (IsLocalControllerUsed() || PocketWithUnusable == PocketIndex)
	{
		return;
	}
	NominationIndex = IsAnyPocketEmpty() ? GetNextAvailablePocket() : PocketIndex;
	OnSelectedPocketChanged.Broadcast(this, -NominationIndex);
	OnNominationIndexChanged.Broadcast();
	SendNominationToHost();
}

void UPocketsComponent::UpdateCanNominate(bool IsInRange, AInventoryCollectible* InventoryCollectible)
{
	// IsItemInAnyPocket comes last because it also writes PocketIndexWithDuplicate, which is
	// therefore refreshed only when the other conditions hold. Nomination makes sense only when
	// the item would have to replace something.
	bCanNominate = PocketCount > 1 && IsInRange && !bSelectAndConsumeHeld && !IsAnyPocketEmpty() && !IsItemInAnyPocket(InventoryCollectible);
	// A pickup is in reach: the host must know where this player wants it before it arrives.
	SendNominationToHost();
}

void UPocketsComponent::MoveNominationIndex()
{
	if (!bCanNominate || IsLocalControllerUsed())
	{
		return;
	}
	// Wraps past the last pocket: with 3 pockets, 2 is followed by 0. The selection follows the
	// nomination, and listeners are told a step of 1 even when it wraps.
	NominationIndex = NominationIndex + 1 >= PocketCount ? 0 : NominationIndex + 1;
	SelectPocket(NominationIndex);
	OnNominationIndexChanged.Broadcast();
	OnSelectedPocketChanged.Broadcast(this, 1);
	SendNominationToHost();
}

void UPocketsComponent::SendNominationToHost()
{
	const bool bControllerUsed = IsLocalControllerUsed();
	// UpdateCanNominate can call this repeatedly, so the reliable call goes out only when a value
	// differs from the last one sent. The sent values start equal to the host's defaults, 0 and
	// true, so a client that matches them need not report. The authority skips this and reads its
	// local values.
	if (ComponentHasAuthority() || (NominationIndex == SentNominationIndex && bControllerUsed == bSentControllerUsed))
	{
		return;
	}
	SentNominationIndex = NominationIndex;
	bSentControllerUsed = bControllerUsed;
	Server_SetNomination(NominationIndex, bControllerUsed);
}

void UPocketsComponent::Server_SetNomination_Implementation(int32 InNominationIndex, bool bInControllerUsed)
{
	// The limit is the larger of the two counts: with a PocketCount of 2 and a MaxPocketCount of
	// 3, index 2 is accepted and 3 is refused. A refusal also drops the device flag that came with
	// it, leaving both earlier values in place.
	if (InNominationIndex < 0 || InNominationIndex >= FMath::Max(MaxPocketCount, PocketCount))
	{
		LogRefusedCall(TEXT("Server_SetNomination"), InNominationIndex, TEXT("no pocket of the player"));
		return;
	}
	OwnerNominationIndex = InNominationIndex;
	bOwnerControllerUsed = bInControllerUsed;
}
