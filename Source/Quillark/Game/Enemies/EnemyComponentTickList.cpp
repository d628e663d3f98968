#include "Game/Enemies/EnemyComponentTickList.h"

#include "Components/ActorComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/UObjectGlobals.h"

const TArray<FEnemyComponentTickList::FEntry>& FEnemyComponentTickList::Get(const AActor& Actor)
{
	if (!IsCurrent(Actor))
	{
		Rebuild(Actor);
	}
	return Entries;
}

bool FEnemyComponentTickList::IsCurrent(const AActor& Actor) const
{
	return GarbageCollections == GetNumGarbageCollections() && ComponentsVersion == Actor.GetOwnedComponentsVersion()
		&& NumComponents == Actor.GetComponents().Num();
}

void FEnemyComponentTickList::Rebuild(const AActor& Actor)
{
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
