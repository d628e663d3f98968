#include "Game/Components/CorvainPersistentDataComponent.h"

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
		return static_cast<ICorvainPersistentDataInterface*>(Object->GetInterfaceAddress(UCorvainPersistentDataInterface::StaticClass()));
	}

	// The actor, its components in creation order, then the actors attached to it, depth first.
	void AddCarriers(AActor& Actor, TArray<UObject*>& OutCarriers, TSet<const AActor*>& Visited)
	{
		bool bVisited = false;
		Visited.Add(&Actor, &bVisited);
		if (bVisited)
		{
			return;
		}
		if (AsCarrier(&Actor) != nullptr)
		{
			OutCarriers.Add(&Actor);
		}
		for (UActorComponent* Component : Actor.GetComponents())
		{
			if (AsCarrier(Component) != nullptr)
			{
				OutCarriers.Add(Component);
			}
		}
		TArray<AActor*> Attached;
		Actor.GetAttachedActors(Attached, true, false);
		for (AActor* Child : Attached)
		{
			if (IsValid(Child))
			{
				AddCarriers(*Child, OutCarriers, Visited);
			}
		}
	}
}

UCorvainPersistentDataComponent::UCorvainPersistentDataComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

void UCorvainPersistentDataComponent::GatherCarriers(TArray<UObject*>& OutCarriers) const
{
	if (AActor* Owner = GetOwner())
	{
		TSet<const AActor*> Visited;
		CorvainPersistentDataImpl::AddCarriers(*Owner, OutCarriers, Visited);
	}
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
		FMemoryWriter Writer(Bytes);
		CorvainPersistentDataImpl::AsCarrier(Carrier)->SerializePersistentData(Writer);
		Ar << ClassPath;
		Ar << Bytes;
	}
}

void UCorvainPersistentDataComponent::LoadCarriers(FArchive& Ar)
{
	using namespace CorvainPersistentDataImpl;
	bPersistentDataLoaded = true;
	int32 Count = 0;
	Ar << Count;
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
			if (!Served.Contains(Carrier) && IsValid(Carrier) && Carrier->GetClass()->GetPathName().Equals(ClassPath, ESearchCase::IgnoreCase))
			{
				Served.Add(Carrier);
				FMemoryReader Reader(Bytes);
				AsCarrier(Carrier)->SerializePersistentData(Reader);
				break;
			}
		}
	}
}
