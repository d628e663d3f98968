#pragma once

#include "CoreMinimal.h"
#include "CommandScriptComponent.h"
#include "CommandScriptComponentInterface.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "MultiSpawnerComponent.generated.h"

/*
 * Spawns a list of actor classes at its place, on the authority only: the spawned actors
 * replicate to the other peers, so a peer that runs the same list spawns nothing twice. Every
 * actor it spawns, by Spawn or by a command script it runs, passes its spawn step before it
 * finishes spawning: a collectible takes the next user policy of the list (one per spawned
 * collectible, in spawn order), and neither flies out nor collides with other pickups; any
 * other actor's fly-out does not start by itself.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMultiSpawnerComponent : public UCommandScriptComponent, public ICommandScriptComponentInterface
{
	GENERATED_BODY()

public:
	// The spawn step of an actor spawned for this component.
	virtual void CommandScriptSpawnActor_Implementation(UCommandScript* SpawningScript, AActor* Actor) override;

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

	TArray<TSubclassOf<AActor>> SpawnClasses;
	// One entry per listed class (an ECollectibleUserPolicy value).
	TArray<uint8> PolicyData;
	int32 PolicyReadIndex = 0;
	TArray<TWeakObjectPtr<AActor>> SpawnedActors;
};
