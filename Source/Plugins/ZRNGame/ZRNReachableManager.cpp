/*
 * Maps classes to weakly held objects for one world, and counts changes in a number shared by all
 * worlds so that callers can tell when a cached lookup is stale.
 */
#include "ZRNReachableManager.h"

#include "Engine/World.h"

UZRNReachableManager* UZRNReachableManager::TryGetInstance(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	return World ? World->GetSubsystem<UZRNReachableManager>() : nullptr;
}

namespace
{
	// Starts at 1, so a cache that begins with version 0 reads as stale at first.
	uint32 GEntriesVersion = 1;
}

uint32 UZRNReachableManager::GetEntriesVersion()
{
	return GEntriesVersion;
}

void UZRNReachableManager::Register(const UClass* Class, UObject* Object)
{
	if (Class && Object)
	{
		Entries.Add(Class, Object);
		++GEntriesVersion;
	}
}

void UZRNReachableManager::Unregister(const UClass* Class, const UObject* Object)
{
	const TWeakObjectPtr<UObject>* Entry = Class ? Entries.Find(Class) : nullptr;
	// An entry whose object is gone is removed whoever asks.
	if (Entry && (!Entry->IsValid() || Entry->Get() == Object))
	{
		Entries.Remove(Class);
		++GEntriesVersion;
	}
}

UObject* UZRNReachableManager::GetReachable(const UClass* Class) const
{
	if (!Class)
	{
		return nullptr;
	}
	if (const TWeakObjectPtr<UObject>* Entry = Entries.Find(Class))
	{
		if (UObject* Object = Entry->Get(); IsValid(Object))
		{
			return Object;
		}
	}
	// Also reached when the exact entry is dead. With several live subclasses, the map's iteration
	// order decides which is returned.
	for (const TPair<const UClass*, TWeakObjectPtr<UObject>>& Pair : Entries)
	{
		UObject* Object = Pair.Value.Get();
		if (Pair.Key->IsChildOf(Class) && IsValid(Object))
		{
			return Object;
		}
	}
	return nullptr;
}

void UZRNReachableManager::Deinitialize()
{
	Entries.Reset();
	++GEntriesVersion;
}
