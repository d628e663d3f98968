/*
 * Spawns actors in one step or in two, where the two-step form may reuse one from the world's
 * pool. BeginSpawnActorPooled hands back either a reused actor or a new one with deferred
 * construction, and the caller must then pass it to FinishSpawnActorPooled to complete the spawn.
 * SpawnActorPooled creates a new actor at once and does not ask the pool.
 */
#include "ZRNGameBlueprintLibrary.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Pool/ZRNPoolInterface.h"
#include "Pool/ZRNPoolManager.h"

AActor* UZRNGameBlueprintLibrary::SpawnActorPooled(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& Transform,
	ESpawnActorCollisionHandlingMethod CollisionHandling, AActor* Owner, APawn* Instigator)
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	if (!World || !ActorClass)
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	Params.Instigator = Instigator;
	Params.SpawnCollisionHandlingOverride = CollisionHandling;
	return World->SpawnActor(ActorClass.Get(), &Transform, Params);
}

AActor* UZRNGameBlueprintLibrary::BeginSpawnActorPooled(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, const FTransform& Transform,
	ESpawnActorCollisionHandlingMethod CollisionHandling, AActor* Owner, APawn* Instigator)
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	if (!World || !ActorClass)
	{
		return nullptr;
	}
	UZRNPoolManager* Pool = World->GetSubsystem<UZRNPoolManager>();
	if (AActor* Reused = Pool != nullptr ? Pool->TakeActor(ActorClass.Get()) : nullptr)
	{
		// What a new actor gets through its spawn call is set by hand here; CollisionHandling
		// plays no part in reuse.
		Reused->SetOwner(Owner);
		Reused->SetInstigator(Instigator);
		Reused->SetActorTransform(Transform);
		return Reused;
	}
	return World->SpawnActorDeferred<AActor>(ActorClass.Get(), Transform, Owner, Instigator, CollisionHandling);
}

AActor* UZRNGameBlueprintLibrary::FinishSpawnActorPooled(AActor* Actor, const FTransform& Transform)
{
	if (!IsValid(Actor))
	{
		return nullptr;
	}
	UZRNPoolManager* Pool = GetPoolManager(Actor);
	if (Pool != nullptr && Pool->FinishReuse(Actor))
	{
		// Placed before PoolBeginPlay so that it runs at the final transform, which may differ
		// from the one given to the first half.
		Actor->SetActorTransform(Transform);
		if (IZRNPoolInterface* Poolable = Cast<IZRNPoolInterface>(Actor))
		{
			Poolable->PoolBeginPlay();
		}
		return Actor;
	}
	Actor->FinishSpawning(Transform);
	return Actor;
}
