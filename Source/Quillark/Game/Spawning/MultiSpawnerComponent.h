#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "MultiSpawnerComponent.generated.h"

/*
 * Spawns a list of actor classes at its place, on the authority only: the spawned actors
 * replicate to the other peers, so a peer that runs the same list spawns nothing twice. A
 * collectible takes the user policy its class was listed with, and neither flies out nor
 * collides with other pickups; any other actor's fly-out does not start by itself.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMultiSpawnerComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void ClearSpawns();
	// A unique class is listed at most once.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void AddSpawnClass(TSubclassOf<AActor> ActorClass, bool bUnique, ECollectibleUserPolicy UserPolicy);
	// Spawns every listed class; the list stays for the next call.
	UFUNCTION(BlueprintCallable, Category = "Spawning")
	void Spawn();

	const TArray<TSubclassOf<AActor>>& GetSpawnClasses() const { return SpawnClasses; }
	// The actors of the last Spawn, in list order.
	const TArray<TWeakObjectPtr<AActor>>& GetSpawnedActors() const { return SpawnedActors; }

private:
	AActor* SpawnActor(UClass* ActorClass);
	// The spawn's pre-start step: one policy byte per spawned collectible, in spawn order.
	void PrepareSpawnedActor(AActor& Actor);

	TArray<TSubclassOf<AActor>> SpawnClasses;
	// One entry per listed class (an ECollectibleUserPolicy value).
	TArray<uint8> PolicyData;
	int32 PolicyReadIndex = 0;
	TArray<TWeakObjectPtr<AActor>> SpawnedActors;
};
