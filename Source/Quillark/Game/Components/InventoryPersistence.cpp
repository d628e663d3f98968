// The inventory's persistent data: what it writes and reads across levels.
#include "Game/Components/Inventory.h"

#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Components/ConsumableComponent.h"
#include "Game/Components/MetaModifierBaseComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Pickups/CollectibleBase.h"
#include "Serialization/Archive.h"
#include "ZRNInventoryItemComponent.h"

namespace
{
	// The smallest archive forms: an int32 count, an empty string, a node (empty name, mode, slot).
	constexpr int64 MinCountBytes = 4;
	constexpr int64 MinNodeBytes = 4 + 1 + 4;

	// Reads a count and checks it against the limit and what is left to read; a bad one fails
	// the archive and reads 0.
	int32 ReadCount(FArchive& Ar, int32 Limit, int64 MinBytesEach)
	{
		int32 Count = 0;
		Ar << Count;
		if (Ar.IsError() || Count < 0 || Count > Limit || !Ar.CanHoldItems(Count, MinBytesEach))
		{
			Ar.SetError();
			return 0;
		}
		return Count;
	}

	FArchive& operator<<(FArchive& Ar, FSkillNodeInfo& Node)
	{
		return Ar << Node.CodeName << Node.Mode << Node.Slot;
	}

	// What a carried-over buffer holds, read whole before anything is applied.
	struct FCarriedOverInventory
	{
		TArray<int32> Keys;
		TArray<FSkillNodeInfo> Nodes;
		TArray<TArray<uint8>> MetaModifierBlobs;
		TArray<FString> XRayPaths;
		TArray<FString> ItemPaths;

		bool Read(FArchive& Ar)
		{
			Keys.SetNumZeroed(ReadCount(Ar, UInventory::MaxPersistentKeys, 4));
			for (int32& Key : Keys)
			{
				Ar << Key;
			}
			const int32 MetaModifierCount = ReadCount(Ar, MAX_int32, MinCountBytes);
			const int32 XRayCount = ReadCount(Ar, MAX_int32, MinCountBytes);
			const int32 ItemCount = ReadCount(Ar, MAX_int32, MinCountBytes);
			Nodes.SetNum(ReadCount(Ar, UInventory::MaxPersistentSkillNodes, MinNodeBytes));
			for (FSkillNodeInfo& Node : Nodes)
			{
				Ar << Node;
			}
			if (Ar.IsError())
			{
				return false;
			}
			MetaModifierBlobs.SetNum(MetaModifierCount);
			for (TArray<uint8>& Blob : MetaModifierBlobs)
			{
				Blob.SetNumUninitialized(ReadCount(Ar, UInventory::MaxPersistentBlobBytes, 1));
				Ar.Serialize(Blob.GetData(), Blob.Num());
			}
			ReadPaths(Ar, XRayCount, XRayPaths);
			ReadPaths(Ar, ItemCount, ItemPaths);
			return !Ar.IsError();
		}

		static void ReadPaths(FArchive& Ar, int32 Count, TArray<FString>& OutPaths)
		{
			OutPaths.SetNum(Ar.IsError() ? 0 : Count);
			for (FString& Path : OutPaths)
			{
				Ar << Path;
			}
		}
	};

	// A class the buffer names, only when it is already known and of the base class.
	UClass* FindCarriedClass(const FString& Path, const UClass* BaseClass)
	{
		UClass* Class = Path.IsEmpty() || Path == TEXT("None") ? nullptr : StaticLoadClass(BaseClass, nullptr, *Path);
		return Class != nullptr && Class->IsChildOf(BaseClass) ? Class : nullptr;
	}

	// The classes of one list of paths: a run carries many X-rays and items of a few classes,
	// each looked up once.
	struct FCarriedClasses
	{
		explicit FCarriedClasses(const UClass* InBaseClass)
			: BaseClass(InBaseClass)
		{
		}

		UClass* Find(const FString& Path)
		{
			for (const TPair<FString, UClass*>& Known : Classes)
			{
				if (Known.Key.Equals(Path, ESearchCase::CaseSensitive))
				{
					return Known.Value;
				}
			}
			UClass* Class = FindCarriedClass(Path, BaseClass);
			Classes.Add({Path, Class});
			return Class;
		}

		const UClass* BaseClass;
		TArray<TPair<FString, UClass*>, TInlineAllocator<8>> Classes;
	};

	// The path each written class takes, worked out once per class of the list.
	struct FWrittenPaths
	{
		const FString& Of(const UClass* Class)
		{
			for (const TPair<const UClass*, FString>& Known : Paths)
			{
				if (Known.Key == Class)
				{
					return Known.Value;
				}
			}
			return Paths.Add_GetRef({Class, GetPathNameSafe(Class)}).Value;
		}

		TArray<TPair<const UClass*, FString>, TInlineAllocator<8>> Paths;
	};
}

void UInventory::SerializePersistentData(FArchive& Ar)
{
	if (Ar.IsSaving())
	{
		WritePersistentData(Ar);
	}
	else
	{
		ReadPersistentData(Ar);
	}
}

void UInventory::WritePersistentData(FArchive& Ar)
{
	const TArray<UMetaModifierBaseComponent*> MetaModifiers = MetaModifierOwnerComponent != nullptr ? MetaModifierOwnerComponent->GetMetaModifiers() : TArray<UMetaModifierBaseComponent*>();
	Ar << Keys;
	int32 MetaModifierCount = MetaModifiers.Num();
	int32 XRayCount = XRays.Num();
	int32 ItemCount = GetItems().Num();
	Ar << MetaModifierCount << XRayCount << ItemCount;
	// The array's own form: its count, then the nodes.
	int32 NodeCount = SkillData.Nodes.Num();
	Ar << NodeCount;
	for (FSkillNodeInfo& Node : SkillData.Nodes)
	{
		Ar << Node;
	}
	// One buffer for every blob: after the first modifier it has room for the next.
	TArray<uint8> Blob;
	for (UMetaModifierBaseComponent* MetaModifier : MetaModifiers)
	{
		Blob.Reset();
		// The reader restores each into a new modifier component, so its defaults go unwritten.
		UCorvainHelperLibrary::SerializeObjectChanges(MetaModifier, GetDefault<UMetaModifierComponent>(), Blob);
		Ar << Blob;
	}
	FWrittenPaths Written;
	for (const TSubclassOf<ACollectibleBase>& XRay : XRays)
	{
		FString Path = Written.Of(XRay.Get());
		Ar << Path;
	}
	for (const AActor* Item : GetItems())
	{
		FString Path = Item != nullptr ? Written.Of(Item->GetClass()) : FString(TEXT("None"));
		Ar << Path;
	}
}

void UInventory::ReadPersistentData(FArchive& Ar)
{
	FCarriedOverInventory Carried;
	if (!Carried.Read(Ar))
	{
		Ar.SetError();
		return;
	}
	Keys = MoveTemp(Carried.Keys);
	SanitiseCounters(Keys, &UInventory::GetKeyTypeMaximum);
	SkillData.Nodes = MoveTemp(Carried.Nodes);
	RestoreMetaModifiers(Carried.MetaModifierBlobs);
	XRays.Reset();
	FCarriedClasses XRayClasses(ACollectibleBase::StaticClass());
	for (const FString& Path : Carried.XRayPaths)
	{
		XRays.Add(XRayClasses.Find(Path));
	}
	TArray<UClass*> ItemClasses;
	FCarriedClasses ActorClasses(AActor::StaticClass());
	for (const FString& Path : Carried.ItemPaths)
	{
		if (UClass* Class = ActorClasses.Find(Path))
		{
			ItemClasses.Add(Class);
		}
	}
	RestoreCarriedItems(ItemClasses);
	OnRep_SetKeys();
	OnRep_Items();
}

void UInventory::RestoreMetaModifiers(const TArray<TArray<uint8>>& Blobs)
{
	if (MetaModifierOwnerComponent == nullptr)
	{
		return;
	}
	// The listeners hear the restored set once, not every modifier destroyed and made.
	const AActor* Owner = GetOwner();
	UMetaModifierConnectionComponent* Connection = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	FMetaModifierConnectionBatch Batch(Connection);
	const TArray<UMetaModifierBaseComponent*> Replaced = MetaModifierOwnerComponent->GetMetaModifiers();
	UMetaModifierComponent::UnbindOwnerEventsOfAll(Replaced);
	for (UMetaModifierBaseComponent* Existing : Replaced)
	{
		Existing->DestroyComponent();
	}
	for (const TArray<uint8>& Blob : Blobs)
	{
		UMetaModifierBaseComponent* MetaModifier = MetaModifierOwnerComponent->CreateMetaModifierComponent(UMetaModifierComponent::StaticClass());
		if (MetaModifier == nullptr)
		{
			continue;
		}
		if (!UCorvainHelperLibrary::DeserializeObject(MetaModifier, Blob))
		{
			// A blob that does not read back leaves no half-filled modifier behind.
			MetaModifier->DestroyComponent();
			continue;
		}
		MetaModifier->CachedOwnerCharacter = nullptr;
		// Begin play takes the code name from RepData, then attaches and connects.
		MetaModifier->RepData.CodeName = MetaModifier->CodeName;
		// Made just above, so none of its handlers is on the owner's events yet.
		if (UMetaModifierComponent* Made = Cast<UMetaModifierComponent>(MetaModifier))
		{
			Made->MarkOwnerEventsUnbound();
		}
		MetaModifier->RegisterComponent();
	}
}

void UInventory::RestoreCarriedItems(const TArray<UClass*>& ItemClasses)
{
	RemoveAllItems();
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FActorSpawnParameters Parameters;
	Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	for (UClass* Class : ItemClasses)
	{
		if (GetItems().Num() >= MaxCarriedItems)
		{
			break;
		}
		AActor* Item = World->SpawnActor<AActor>(Class, FTransform::Identity, Parameters);
		// Only what an inventory can carry is kept: the actor, not its class default, tells,
		// as a class default's components do not outlive a garbage collection.
		if (Item != nullptr && Item->FindComponentByClass<UZRNInventoryItemComponent>() == nullptr)
		{
			Item->Destroy();
			continue;
		}
		AddItemInternal(Item);
	}
}

// ---- Suspend and resume

void UInventory::SaveSerializedInventoryData(FSerializedInventoryData& OutData) const
{
	OutData.Keys = Keys;
	OutData.PendingUnlockItems = PendingUnlockItems;
	OutData.Consumables.Reset();
	for (const AActor* Item : GetItems())
	{
		const UConsumableComponent* Consumable = IsValid(Item) ? Item->FindComponentByClass<UConsumableComponent>() : nullptr;
		const UZRNInventoryItemComponent* ItemComponent = IsValid(Item) ? Item->FindComponentByClass<UZRNInventoryItemComponent>() : nullptr;
		// A use that has happened is over; one only started is not.
		if ((Consumable != nullptr && Consumable->bTriggered && Consumable->bConsumed) || !IsValid(ItemComponent))
		{
			continue;
		}
		OutData.Consumables.Add({Item->GetClass(), ItemComponent->GetSpawnerClass()});
	}
}

void UInventory::LoadSerializedInventoryData(const FSerializedInventoryData& Data)
{
	Keys = Data.Keys;
	SanitiseCounters(Keys, &UInventory::GetKeyTypeMaximum);
	PendingUnlockItems.Reset();
	for (const FName& Name : Data.PendingUnlockItems)
	{
		if (!Name.IsNone() && PendingUnlockItems.Num() < MaxCarriedItems)
		{
			PendingUnlockItems.AddUnique(Name);
		}
	}
	const bool bAuthority = GetOwner() != nullptr && GetOwner()->HasAuthority();
	if (bAuthority)
	{
		OnRep_SetKeys();
		if (PendingUnlockItems.IsEmpty())
		{
			OnUnlockItemsRemoved.Broadcast();
		}
		for (const FName& Name : PendingUnlockItems)
		{
			OnUnlockItemCollected.Broadcast(Name);
		}
	}
	int32 Taken = 0;
	for (const FSerializedConsumableData& Entry : Data.Consumables)
	{
		const UClass* Collectible = Entry.Collectible.Get();
		if (Taken >= MaxCarriedItems || !IsItemActorClass(Entry.Item.Get()) || Collectible == nullptr || !Collectible->IsChildOf(ACollectibleBase::StaticClass()))
		{
			continue;
		}
		++Taken;
		const TSubclassOf<ACollectibleBase> CollectibleClass(const_cast<UClass*>(Collectible));
		if (bAuthority)
		{
			CollectItemOnHost(CollectibleClass, Entry.Item, nullptr);
		}
		else
		{
			Server_CollectItem(CollectibleClass, Entry.Item, nullptr);
		}
	}
}
