/*
 * Turns one generated locator into an actor by way of an asynchronous class load. LoadAndSpawn
 * arms a timeout and requests the class; the load callback or the timeout, whichever comes first,
 * leads to Report, which passes the result to the stored completion. The flag bReported makes the
 * later of the two do nothing. Locator and GroupID must be filled in before LoadAndSpawn is
 * called.
 */
#include "Game/LevelGen/LevelGenLocatorActorLoader.h"

#include "Components/ActorComponent.h"
#include "Engine/AssetManager.h"
#include "Engine/StreamableManager.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenLocatorSpawnInfoInterface.h"
#include "Game/LevelGen/LevelGenLog.h"

namespace
{
	void TellSpawnInfo(UObject* Target, const FLevelGenMapLocatorInstance& Locator)
	{
		if (ILevelGenLocatorSpawnInfoInterface* Info = Cast<ILevelGenLocatorSpawnInfoInterface>(Target))
		{
			Info->SetRadudSpawnInfo(Locator.RoomIndex, Locator.ReferredRoomIndex, Locator.Locator);
		}
	}

	void TellComponentsSpawnInfo(AActor* Actor, const FLevelGenMapLocatorInstance& Locator)
	{
		// A copy: an interface call may add components.
		const TArray<UActorComponent*> Components = Actor->GetComponents();
		for (UActorComponent* Component : Components)
		{
			TellSpawnInfo(Component, Locator);
		}
	}
}

ALevelGenLocatorActorLoader::ALevelGenLocatorActorLoader()
{
	PrimaryActorTick.bCanEverTick = false;
}

void ALevelGenLocatorActorLoader::LoadAndSpawn(FLocatorActorSpawned OnComplete)
{
	// The completion is stored and the timer armed before the request, so Report finds both
	// however soon the load finishes.
	OnSpawned = MoveTemp(OnComplete);
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimer(TimeoutHandle, this, &ALevelGenLocatorActorLoader::OnLoadTimedOut, LoadTimeoutSeconds, false);
	}
	FStreamableDelegate Loaded = FStreamableDelegate::CreateUObject(this, &ALevelGenLocatorActorLoader::OnLocatorClassLoaded);
	LoadHandle = UAssetManager::GetStreamableManager().RequestAsyncLoad(Locator.SelectedActorClass.ToSoftObjectPath(), MoveTemp(Loaded), DefaultAsyncLoadPriority,
		false, false, TEXT("RequestAsyncLoad SingleDelegate"));
}

void ALevelGenLocatorActorLoader::OnLocatorClassLoaded()
{
	// A load can still finish after the timeout has reported; spawning now would create an actor
	// nobody was told about.
	if (bReported)
	{
		return;
	}
	UClass* Class = Locator.SelectedActorClass.Get();
	AActor* Spawned = nullptr;
	if (Class == nullptr || !Class->IsChildOf(AActor::StaticClass()))
	{
		UE_LOG(LevelGen, Warning, TEXT("Locator class %s is not an actor class: nothing spawned"), *Locator.SelectedActorClass.ToString());
	}
	else
	{
		Spawned = SpawnLocatorActor(Class);
	}
	// A failed load reports null too, so whoever waits for the group still gets its answer.
	Report(Spawned);
}

AActor* ALevelGenLocatorActorLoader::SpawnLocatorActor(UClass* Class)
{
	UWorld* World = GetWorld();
	const AActor* Defaults = Class->GetDefaultObject<AActor>();
	// The host spawns replicated actors; they reach clients by replication.
	if (World == nullptr || (World->GetNetMode() == NM_Client && Defaults != nullptr && Defaults->GetIsReplicated()))
	{
		return nullptr;
	}
	AActor* Actor = World->SpawnActorDeferred<AActor>(Class, Locator.Transform, nullptr, nullptr, Locator.CollisionHandlingMethod);
	if (Actor == nullptr)
	{
		return nullptr;
	}
	// The deferred spawn lets the actor and its existing components learn their room before
	// construction scripts and BeginPlay run.
	TellSpawnInfo(Actor, Locator);
	TellComponentsSpawnInfo(Actor, Locator);
	Actor->FinishSpawning(Locator.Transform);
	// Finishing the spawn can add components, which are reached only now. Those present earlier
	// are told a second time, so SetRadudSpawnInfo must tolerate a repeated call.
	TellComponentsSpawnInfo(Actor, Locator);
	return Actor;
}

void ALevelGenLocatorActorLoader::OnLoadTimedOut()
{
	if (bReported)
	{
		return;
	}
	UE_LOG(LevelGen, Warning, TEXT("Locator class %s did not load within %.0f s: counted as spawning nothing"), *Locator.SelectedActorClass.ToString(), LoadTimeoutSeconds);
	if (LoadHandle.IsValid() && !LoadHandle->HasLoadCompleted() && !LoadHandle->WasCanceled())
	{
		LoadHandle->CancelHandle();
	}
	Report(nullptr);
}

void ALevelGenLocatorActorLoader::Report(AActor* SpawnedActor)
{
	// Set before the completion runs, so a late callback finds the report already made.
	bReported = true;
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(TimeoutHandle);
	}
	// The completion may destroy this loader or start the next one: it runs last.
	FLocatorActorSpawned Completion = OnSpawned;
	Completion.ExecuteIfBound(GroupID, this, SpawnedActor);
}

void ALevelGenLocatorActorLoader::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// Cancelling keeps a pending load from calling back into a loader that has left play; no
	// report is made here.
	if (LoadHandle.IsValid() && !LoadHandle->HasLoadCompleted() && !LoadHandle->WasCanceled())
	{
		LoadHandle->CancelHandle();
	}
}
