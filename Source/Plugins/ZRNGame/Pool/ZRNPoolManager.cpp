/*
 * Recycles actors within a world: DestroyActor parks one in PooledActors, and both SpawnActor
 * forms ask TakeActor for a parked one before they spawn. TakeActor also lists the actor in
 * ActorsBeingReused; the immediate form clears that entry at once, while the deferred form leaves
 * it for FinishSpawning, which uses it to tell a reused actor from a new one. Each deferred spawn
 * therefore needs exactly one FinishSpawning.
 */
#include "Pool/ZRNPoolManager.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Pool/ZRNPoolInterface.h"
#include "ZRNActor.h"

void UZRNPoolManager::DestroyActor(AActor* Actor)
{
	if (!IsValid(Actor))
	{
		return;
	}
	if (PooledActors.Contains(Actor))
	{
		return;
	}
	if (AZRNActor* Pooled = Cast<AZRNActor>(Actor))
	{
		// Set before PoolEndPlay, so that the actor's own code already sees itself as pooled;
		// TakeActor clears it before PoolBeginPlay runs.
		Pooled->bInPool = true;
	}
	if (IZRNPoolInterface* Poolable = Cast<IZRNPoolInterface>(Actor))
	{
		// An actor with the interface gets none of the switches below: hiding itself and stopping
		// collision and ticking are up to its PoolEndPlay.
		Poolable->PoolEndPlay();
	}
	else
	{
		Actor->SetActorHiddenInGame(true);
		Actor->SetActorEnableCollision(false);
		Actor->SetActorTickEnabled(false);
	}
	PooledActors.AddUnique(Actor);
}

AActor* UZRNPoolManager::TakeActor(UClass* Class)
{
	// Dead entries go first, because the search below dereferences each entry it tests.
	PooledActors.RemoveAll([](const TWeakObjectPtr<AActor>& Actor) { return !IsValid(Actor.Get()); });
	const int32 Index = PooledActors.IndexOfByPredicate([Class](const TWeakObjectPtr<AActor>& Actor) { return Actor->GetClass() == Class; });
	if (Index == INDEX_NONE)
	{
		return nullptr;
	}
	AActor* Actor = PooledActors[Index].Get();
	// RemoveAt keeps the order of the rest, which is what makes the first match the
	// longest-waiting one.
	PooledActors.RemoveAt(Index);
	ActorsBeingReused.Add(Actor);
	if (AZRNActor* Pooled = Cast<AZRNActor>(Actor))
	{
		Pooled->bInPool = false;
	}
	return Actor;
}

TArray<AActor*> UZRNPoolManager::GetPooledActors() const
{
	TArray<AActor*> Actors;
	for (const TWeakObjectPtr<AActor>& Actor : PooledActors)
	{
		if (IsValid(Actor.Get()))
		{
			Actors.Add(Actor.Get());
		}
	}
	return Actors;
}

UZRNPoolManager* GetPoolManager(const UObject* WorldContextObject)
{
	UWorld* World = GEngine && WorldContextObject ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull) : nullptr;
	return World ? World->GetSubsystem<UZRNPoolManager>() : nullptr;
}

bool UZRNPoolManager::FinishReuse(AActor* Actor)
{
	return ActorsBeingReused.Remove(Actor) > 0;
}

AActor* UZRNPoolManager::SpawnActor(UClass* Class, AActor* Owner, ESpawnActorCollisionHandlingMethod CollisionHandling)
{
	UWorld* World = GetWorld();
	if (World == nullptr || Class == nullptr || !Class->IsChildOf(AActor::StaticClass()))
	{
		return nullptr;
	}
	if (AActor* Reused = TakeActor(Class))
	{
		FinishReuse(Reused);
		Reused->SetOwner(Owner);
		ReturnToPlay(Reused);
		return Reused;
	}
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	Params.SpawnCollisionHandlingOverride = CollisionHandling;
	return World->SpawnActor(Class, static_cast<const FTransform*>(nullptr), Params);
}

void UZRNPoolManager::ReturnToPlay(AActor* Actor)
{
	if (IZRNPoolInterface* Poolable = Cast<IZRNPoolInterface>(Actor))
	{
		Poolable->PoolBeginPlay();
	}
	else
	{
		// The reverse of what handing it back did.
		Actor->SetActorHiddenInGame(false);
		Actor->SetActorEnableCollision(true);
		Actor->SetActorTickEnabled(true);
	}
}

AActor* UZRNPoolManager::SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters)
{
	UWorld* World = GetWorld();
	if (World == nullptr || Class == nullptr || !Class->IsChildOf(AActor::StaticClass()))
	{
		return nullptr;
	}
	if (AActor* Reused = TakeActor(Class))
	{
		Reused->SetOwner(SpawnParameters.Owner);
		Reused->SetActorTransform(Transform);
		// Still parked at this point: ReturnToPlay waits for FinishSpawning, so the caller can set
		// the actor up before PoolBeginPlay runs.
		return Reused;
	}
	FActorSpawnParameters Deferred = SpawnParameters;
	Deferred.bDeferConstruction = true;
	return World->SpawnActor(Class, &Transform, Deferred);
}

void UZRNPoolManager::FinishSpawning(AActor* Actor, const FTransform& Transform)
{
	if (!IsValid(Actor))
	{
		return;
	}
	if (FinishReuse(Actor))
	{
		Actor->SetActorTransform(Transform);
		ReturnToPlay(Actor);
		return;
	}
	Actor->FinishSpawning(Transform);
}
