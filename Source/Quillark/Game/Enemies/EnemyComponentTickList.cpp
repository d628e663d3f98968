/*
 * Keeps a filtered list of an actor's components, so that repeated walks skip those that cannot
 * tick. Get compares three stamps with the actor and the collector and rebuilds on any mismatch;
 * the collection stamp starts at -1, which forces the first build. The prefetch calls never
 * rebuild, so they may run ahead of Get on an old list.
 */
#include "Game/Enemies/EnemyComponentTickList.h"

#include "Components/ActorComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HAL/PlatformMisc.h"
#include "UObject/UObjectGlobals.h"

const TArray<FEnemyComponentTickList::FEntry>& FEnemyComponentTickList::Get(const AActor& Actor)
{
	if (!IsCurrent(Actor))
	{
		Rebuild(Actor);
	}
	return Entries;
}

void FEnemyComponentTickList::PrefetchEntries() const
{
	const int32 Bytes = Entries.Num() * static_cast<int32>(sizeof(FEntry));
	// One request per cache line: 240 bytes of entries with 64-byte lines ask at offsets 0, 64,
	// 128 and 192.
	for (int32 Offset = 0; Offset < Bytes; Offset += FPlatformMisc::CacheLineSize)
	{
		FPlatformMisc::Prefetch(Entries.GetData(), Offset);
	}
}

void FEnemyComponentTickList::PrefetchComponents() const
{
	if (GarbageCollections != GetNumGarbageCollections())
	{
		return;
	}
	for (const FEntry& Entry : Entries)
	{
		// What the walk reads before the tick itself: the object's header, its tick function, its tags.
		FPlatformMisc::Prefetch(Entry.Component);
		FPlatformMisc::Prefetch(&Entry.Component->PrimaryComponentTick);
		FPlatformMisc::Prefetch(&Entry.Component->ComponentTags);
	}
}

bool FEnemyComponentTickList::IsCurrent(const AActor& Actor) const
{
	return GarbageCollections == GetNumGarbageCollections() && ComponentsVersion == Actor.GetOwnedComponentsVersion()
		&& NumComponents == Actor.GetComponents().Num();
}

void FEnemyComponentTickList::Rebuild(const AActor& Actor)
{
	// Reset keeps the allocation, so a rebuild of similar size needs no new memory.
	Entries.Reset();
	for (UActorComponent* Component : Actor.GetComponents())
	{
		if (Component != nullptr && Component->PrimaryComponentTick.bCanEverTick)
		{
			Entries.Add(FEntry{Component, Cast<UCharacterMovementComponent>(Component), Component->IsA<USkeletalMeshComponent>()});
		}
	}
	ComponentsVersion = Actor.GetOwnedComponentsVersion();
	NumComponents = Actor.GetComponents().Num();
	GarbageCollections = GetNumGarbageCollections();
}
