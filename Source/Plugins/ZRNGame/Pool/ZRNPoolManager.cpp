#include "Pool/ZRNPoolManager.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

void UZRNPoolManager::DestroyActor(AActor* Actor)
{
	if (!IsValid(Actor))
	{
		return;
	}
	Actor->SetActorHiddenInGame(true);
	Actor->SetActorEnableCollision(false);
	Actor->SetActorTickEnabled(false);
	PooledActors.AddUnique(Actor);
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
