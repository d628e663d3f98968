#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "ZRNPoolManager.generated.h"

class AActor;

/*
 * The world's pool of actors that are handed back instead of destroyed. A returned actor stays
 * in the world, hidden, without collision and without ticking, and is kept once per actor; the
 * pool lets go of actors that were destroyed after all.
 */
UCLASS()
class ZRNGAME_API UZRNPoolManager : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	// A waiting actor of exactly Class, given Owner and made ready again (its PoolBeginPlay
	// runs), or else a new one spawned at the origin; null without a world or a class.
	AActor* SpawnActor(UClass* Class, AActor* Owner, ESpawnActorCollisionHandlingMethod CollisionHandling);
	// Hands a pooled actor back (its PoolEndPlay runs); null and pending-kill actors are ignored.
	void DestroyActor(AActor* Actor);
	// Takes the oldest waiting actor of exactly Class out of the pool; null when there is none.
	AActor* TakeActor(UClass* Class);
	// True once for an actor TakeActor handed out: its reuse is finished now.
	bool FinishReuse(AActor* Actor);

	// The actors waiting in the pool, oldest first.
	TArray<AActor*> GetPooledActors() const;

private:
	TArray<TWeakObjectPtr<AActor>> PooledActors;
	TArray<TWeakObjectPtr<AActor>> ActorsBeingReused;
};

// The pool manager of the context's world; null without a world.
ZRNGAME_API UZRNPoolManager* GetPoolManager(const UObject* WorldContextObject);
