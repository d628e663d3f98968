/*
 * Takes a pickup's item from focus through the collect test to the collector's inventory, using
 * ItemClass as the soft reference and ItemActor as the live actor. Gaining focus spawns ItemActor
 * only when the class is already loaded, then broadcasts it to the controller. Collection detaches
 * the actor and calls CollectItem on the inventory, at once for a loaded class and otherwise after
 * an async load. ItemActor is cleared without waiting for that load, because EndPlay destroys
 * whatever it still points to.
 */
#include "Game/Components/InventoryCollectible.h"

#include "Components/SphereComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/AssetManager.h"
#include "Engine/World.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Net/UnrealNetwork.h"
#include "UI/Map/MinimapObject.h"

AInventoryCollectible::AInventoryCollectible()
	: AInventoryCollectible(FObjectInitializer::Get())
{
}

AInventoryCollectible::AInventoryCollectible(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	CollectibleType = ECollectibleType::Generic;
	CollectorDetector->InitSphereRadius(300.f);
	bCollectOnCollision = false;
}

void AInventoryCollectible::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// Replicated properties must be registered here; the Super call above does the same for the
	// inherited ones.
	DOREPLIFETIME(AInventoryCollectible, ItemActor);
}

void AInventoryCollectible::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// An item nobody took goes with its pickup.
	if (IsValid(ItemActor))
	{
		ItemActor->Destroy();
	}
	ItemActor = nullptr;
	Super::EndPlay(EndPlayReason);
}

void AInventoryCollectible::SetItemActor(AActor* InItemActor)
{
	ItemActor = InItemActor;
	if (InItemActor == nullptr)
	{
		return;
	}
	// The limit test and the collection both read ItemClass, so it has to follow the actor.
	// Passing null returns earlier and leaves the previous ItemClass in place.
	ItemClass = InItemActor->GetClass();
	InItemActor->AttachToActor(this, FAttachmentTransformRules::KeepWorldTransform);
}

// ---- The limit

bool AInventoryCollectible::IsCollectLimitReached(const APlayerCharacter* Collector) const
{
	const int32 Limit = UCorvainGameplayStatics::IsTimelessTowerMode(this) ? TimelessTowerMaxCollectCount : MaxCollectCount;
	if (Limit <= 0 || Collector == nullptr)
	{
		return false;
	}
	// Only a class already in memory is counted: the test never loads one.
	const UClass* Class = ItemClass.Get();
	if (Class == nullptr || !Class->IsChildOf(AActor::StaticClass()))
	{
		return false;
	}
	// A limit of 2 is reached with 2 items held, so the third is refused. The cast is there only
	// because the counting call takes a non-const class.
	return Collector->Inventory->GetItemCountOfActorClass(const_cast<UClass*>(Class)) >= Limit;
}

bool AInventoryCollectible::CanBeCollected_Implementation(APlayerCharacter* Collector)
{
	return Super::CanBeCollected_Implementation(Collector) && !IsCollectLimitReached(Collector);
}

void AInventoryCollectible::UpdateBlockedPrompt(APlayerCharacter* Collector, FText& Prompt)
{
	// Below the limit, Prompt keeps the text it came in with.
	if (IsCollectLimitReached(Collector))
	{
		Prompt = NSLOCTEXT("ArtefactCollectible", "PromptFull", "LIMIT REACHED");
	}
}

// ---- Collection

void AInventoryCollectible::OnCollected_Implementation(APlayerCharacter* Collector, bool bManually)
{
	if (!IsValid(Collector) || !IsUserPolicySatisfied(Collector) || (ItemClass.IsNull() && ItemActor == nullptr))
	{
		return;
	}
	bIsCollected = true;
	AActor* Item = ItemActor;
	if (IsValid(Item))
	{
		Item->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
	}
	// An actor without an ItemClass supplies its own class. A set but unloaded ItemClass gives
	// null here and takes the async branch.
	if (UClass* Loaded = ItemClass.IsNull() && IsValid(Item) ? Item->GetClass() : ItemClass.Get())
	{
		HandOverItem(Collector, Loaded, Item);
	}
	else
	{
		// The load may finish frames later, when the collector, the item or this pickup is gone.
		// The lambda therefore holds weak pointers and copies, and doesn't capture this.
		TWeakObjectPtr<APlayerCharacter> WeakCollector(Collector);
		TWeakObjectPtr<AActor> WeakItem(Item);
		const TSoftClassPtr<AActor> SoftClass = ItemClass;
		const UClass* CollectibleClass = GetClass();
		UAssetManager::GetStreamableManager().RequestAsyncLoad(ItemClass.ToSoftObjectPath(),
			FStreamableDelegate::CreateLambda([WeakCollector, WeakItem, SoftClass, CollectibleClass]() {
				APlayerCharacter* Owner = WeakCollector.Get();
				UClass* Class = SoftClass.Get();
				// A failed load leaves Class null and nothing is handed over. A lost item is no
				// obstacle: CollectItem gets null and the host spawns a new one from Class.
				if (Owner != nullptr && Class != nullptr && Class->IsChildOf(AActor::StaticClass()))
				{
					Owner->Inventory->CollectItem(const_cast<UClass*>(CollectibleClass), Class, WeakItem.Get());
				}
			}),
			DefaultAsyncLoadPriority, false, false, TEXT("RequestAsyncLoad SingleLambda"));
	}
	ItemActor = nullptr;
	// Sends the cleared ItemActor soon instead of waiting for the actor's regular net update.
	ForceNetUpdate();
}

void AInventoryCollectible::HandOverItem(APlayerCharacter* Collector, UClass* LoadedClass, AActor* Item)
{
	if (LoadedClass->IsChildOf(AActor::StaticClass()))
	{
		Collector->Inventory->CollectItem(GetClass(), LoadedClass, Item);
	}
}

// ---- Focus

void AInventoryCollectible::OnCollectibleGainFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	if (!IsValid(InteractingController) || (ItemClass.IsNull() && ItemActor == nullptr))
	{
		return;
	}
	UClass* Class = ItemClass.Get();
	// An actor from an earlier focus or from SetItemActor is reused. With the class not yet in
	// memory nothing is spawned, and the broadcast below carries null.
	if (ItemActor == nullptr && Class != nullptr && Class->IsChildOf(AActor::StaticClass()))
	{
		FActorSpawnParameters Parameters;
		Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		const FTransform Transform(FRotator::ZeroRotator, FVector(0.f, 0.f, 100.f), FVector::OneVector);
		ItemActor = GetWorld()->SpawnActor<AActor>(Class, Transform, Parameters);
	}
	// The pockets offer the item while the pickup has the focus.
	InteractingController->OnNominationInRangeOfConsumable.Broadcast(true, ItemActor);
}

void AInventoryCollectible::OnCollectibleLoseFocus_Implementation(ACorvainPlayerController* InteractingController)
{
	if (IsValid(InteractingController) && !ItemClass.IsNull())
	{
		// ItemActor is kept, so the next focus offers the same actor without spawning again.
		InteractingController->OnNominationInRangeOfConsumable.Broadcast(false, nullptr);
	}
}
