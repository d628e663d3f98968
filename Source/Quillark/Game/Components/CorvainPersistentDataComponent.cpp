/*
 * Saves and restores the data of an actor, its components and its child actors through one
 * archive. Saving writes a count, then a class path and a byte array for each carrier; loading
 * matches each entry to a carrier by class path. Both directions gather carriers through the same
 * sorted walk, because entries of the same class are told apart only by their order.
 */
#include "Game/Components/CorvainPersistentDataComponent.h"

#include "ComponentUtil.h"
#include "Game/Components/CorvainPersistentDataInterface.h"
#include "GameFramework/Actor.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

DEFINE_LOG_CATEGORY_STATIC(LogPersistentData, Log, All);

namespace CorvainPersistentDataImpl
{
	// The least an entry takes in the stream: an empty class path and an empty byte array.
	constexpr int64 MinEntryBytes = 8;

	ICorvainPersistentDataInterface* AsCarrier(UObject* Object)
	{
		if (Object == nullptr || !Object->Implements<UCorvainPersistentDataInterface>())
		{
			return nullptr;
		}
		// The interface is a separate base of the object, so its address has to be looked up
		// rather than cast from UObject.
		return static_cast<ICorvainPersistentDataInterface*>(Object->GetInterfaceAddress(UCorvainPersistentDataInterface::StaticClass()));
	}

	void AddHolders(AActor& Actor, TArray<UObject*>& OutHolders)
	{
		if (AsCarrier(&Actor) != nullptr)
		{
			OutHolders.Add(&Actor);
		}
		for (UActorComponent* Component : Actor.GetComponents())
		{
			if (AsCarrier(Component) != nullptr)
			{
				OutHolders.Add(Component);
			}
		}
	}

	// 0 the root, 1 what the root holds directly (its components), 2 the rest.
	int32 HolderRank(const UObject* Holder, const AActor* Root)
	{
		if (Holder == Root)
		{
			return 0;
		}
		// A component of a child actor has that actor as its outer, so it ranks 2, like the child
		// actor itself.
		return Holder->GetOuter() == Root ? 1 : 2;
	}
}

UCorvainPersistentDataComponent::UCorvainPersistentDataComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UCorvainPersistentDataComponent::GatherPersistentDataHolders(AActor* Root, bool bIncludeChildrenOfChildren, TArray<UObject*>& OutHolders)
{
	// Emptied before the root is checked, so an invalid root leaves no old holders in the list.
	OutHolders.Reset();
	if (!IsValid(Root) || Root->IsActorBeingDestroyed())
	{
		return;
	}
	TArray<AActor*> Actors;
	FComponentUtil::GetChildActors(Root, Actors, bIncludeChildrenOfChildren);
	// The root joins the walk last; the sort below moves it to the front.
	Actors.Add(Root);
	for (AActor* Actor : Actors)
	{
		if (IsValid(Actor))
		{
			CorvainPersistentDataImpl::AddHolders(*Actor, OutHolders);
		}
	}
	SortPersistentDataHolders(Root, OutHolders);
}

void UCorvainPersistentDataComponent::SortPersistentDataHolders(const AActor* Root, TArray<UObject*>& InOutHolders)
{
	// Stable, so that two holders of one class keep their walk order on both ends of a stream.
	InOutHolders.StableSort([Root](const UObject& A, const UObject& B) {
		return CorvainPersistentDataImpl::HolderRank(&A, Root) < CorvainPersistentDataImpl::HolderRank(&B, Root);
	});
}

void UCorvainPersistentDataComponent::GatherCarriers(TArray<UObject*>& OutCarriers) const
{
	GatherPersistentDataHolders(GetOwner(), true, OutCarriers);
}

void UCorvainPersistentDataComponent::SerializeOwnerPersistentData(FArchive& Ar)
{
	if (Ar.IsLoading())
	{
		LoadCarriers(Ar);
	}
	else
	{
		SaveCarriers(Ar);
	}
}

void UCorvainPersistentDataComponent::SaveCarriers(FArchive& Ar)
{
	TArray<UObject*> Carriers;
	GatherCarriers(Carriers);
	int32 Count = Carriers.Num();
	Ar << Count;
	TArray<uint8> Bytes;
	for (UObject* Carrier : Carriers)
	{
		FString ClassPath = Carrier->GetClass()->GetPathName();
		Bytes.Reset();
		// Each carrier writes to its own buffer, so its data is stored with a length and loading
		// can step over it whole.
		FMemoryWriter Writer(Bytes);
		CorvainPersistentDataImpl::AsCarrier(Carrier)->SerializePersistentData(Writer);
		Ar << ClassPath;
		Ar << Bytes;
	}
}

void UCorvainPersistentDataComponent::LoadCarriers(FArchive& Ar)
{
	using namespace CorvainPersistentDataImpl;
	// Set before the count is checked, so it also holds after a load that was refused or broke
	// off.
	bPersistentDataLoaded = true;
	int32 Count = 0;
	Ar << Count;
	// The count is checked before it drives the loop; at 8 bytes or more per entry, ten entries
	// need at least 80 bytes.
	if (Ar.IsError() || Count < 0 || !Ar.CanHoldItems(Count, MinEntryBytes))
	{
		UE_LOG(LogPersistentData, Warning, TEXT("%s: persistent data of %d entries does not fit its %lld bytes; nothing is read"), *GetNameSafe(GetOwner()), Count, Ar.TotalSize());
		return;
	}
	// A carrier's read may change the carriers (the owner's weapons spawned again take the place
	// of the held ones), so they are gathered anew before every entry; each is served once.
	TSet<const UObject*> Served;
	TArray<UObject*> Carriers;
	FString ClassPath;
	TArray<uint8> Bytes;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Path and bytes are both read before a carrier is sought, so an entry without a match is
		// dropped and the stream stays at the next one.
		Ar << ClassPath;
		Ar << Bytes;
		if (Ar.IsError())
		{
			UE_LOG(LogPersistentData, Warning, TEXT("%s: persistent data entry %d of %d reaches past its bytes; the rest is not read"), *GetNameSafe(GetOwner()), Index, Count);
			return;
		}
		Carriers.Reset();
		GatherCarriers(Carriers);
		for (UObject* Carrier : Carriers)
		{
			// With two carriers of one class, the first entry goes to the first and, as that one
			// is now served, the second entry to the other.
			if (!Served.Contains(Carrier) && IsValid(Carrier) && Carrier->GetClass()->GetPathName().Equals(ClassPath, ESearchCase::IgnoreCase))
			{
				Served.Add(Carrier);
				FMemoryReader Reader(Bytes);
				AsCarrier(Carrier)->SerializePersistentData(Reader);
				// The read may have replaced carriers, so the list is not walked any further.
				break;
			}
		}
	}
}
