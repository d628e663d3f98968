/*
 * Keeps tracked actors in an array, in order of addition, beside a map from actor pointer to array
 * index. Adding appends to the array; RemoveStale compacts it and rebuilds the map, so an index or
 * reference must not be kept across a removal.
 */
#include "Net/NetworkObjectList.h"

#include "GameFramework/Actor.h"

FNetworkObjectInfo& FNetworkObjectList::FindOrAdd(AActor* Actor, uint32 NetId)
{
	const int32 Index = FindIndex(Actor);
	return Objects[Index != INDEX_NONE ? Index : Add(Actor, NetId)];
}

FNetworkObjectInfo* FNetworkObjectList::Find(const AActor* Actor)
{
	const int32 Index = FindIndex(Actor);
	return Index != INDEX_NONE ? &Objects[Index] : nullptr;
}

int32 FNetworkObjectList::FindIndex(const AActor* Actor) const
{
	const int32* Index = Indices.Find(Actor);
	// The map is keyed by raw address, which a new actor can reuse after the old one died;
	// comparing the entry's weak pointer rejects such a leftover.
	return Index != nullptr && Objects[*Index].Actor.Get(true) == Actor ? *Index : INDEX_NONE;
}

int32 FNetworkObjectList::Add(AActor* Actor, uint32 NetId)
{
	const int32 Index = Objects.Num();
	// For a reused address this overwrites the dead actor's index; its old entry stays in the
	// array until RemoveStale reports its id.
	Indices.Add(Actor, Index);
	FNetworkObjectInfo& Info = Objects.AddDefaulted_GetRef();
	Info.Actor = Actor;
	Info.NetId = NetId;
	return Index;
}

void FNetworkObjectList::RemoveStale(TArray<uint32>& OutRemovedIds)
{
	const auto IsStale = [](const FNetworkObjectInfo& Info) {
		const AActor* Actor = Info.Actor.Get();
		return Actor == nullptr || Actor->IsActorBeingDestroyed() || !Actor->GetIsReplicated();
	};
	// Most frames nothing went: the list is copied only when something did.
	if (!Objects.ContainsByPredicate(IsStale))
	{
		return;
	}
	TArray<FNetworkObjectInfo> Kept;
	for (FNetworkObjectInfo& Info : Objects)
	{
		AActor* Actor = Info.Actor.Get();
		if (Actor == nullptr || Actor->IsActorBeingDestroyed() || !Actor->GetIsReplicated())
		{
			OutRemovedIds.Add(Info.NetId);
			continue;
		}
		Kept.Add(Info);
	}
	if (Kept.Num() == Objects.Num())
	{
		return;
	}
	Objects = MoveTemp(Kept);
	// Entries behind a removed one shift: with the second of three gone, index 2 becomes 1, so
	// kept indices must be looked up again.
	++IndexSerial;
	Indices.Reset();
	for (int32 Index = 0; Index < Objects.Num(); ++Index)
	{
		Indices.Add(Objects[Index].Actor.Get(), Index);
	}
}

void FNetworkObjectList::ForceUpdateOfAll()
{
	for (FNetworkObjectInfo& Info : Objects)
	{
		Info.bForceUpdate = true;
	}
}

bool FNetworkObjectList::HasForcedUpdates() const
{
	for (const FNetworkObjectInfo& Info : Objects)
	{
		if (Info.bForceUpdate && Info.Actor.IsValid())
		{
			return true;
		}
	}
	return false;
}

int32 FNetworkObjectList::GetNumActive() const
{
	int32 Count = 0;
	for (const FNetworkObjectInfo& Info : Objects)
	{
		Count += Info.Actor.IsValid() ? 1 : 0;
	}
	return Count;
}
