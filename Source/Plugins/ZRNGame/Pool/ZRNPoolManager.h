#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/World.h"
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
	// The deferred form: a waiting actor of exactly Class placed at Transform with the
	// parameters' owner, or a new one whose construction waits; either way the caller sets it up
	// and then calls FinishSpawning. Null without a world or an actor class.
	AActor* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters);
	// Ends a deferred SpawnActor: a reused actor is placed and made ready again (its
	// PoolBeginPlay runs), a new one finishes its construction at Transform.
	void FinishSpawning(AActor* Actor, const FTransform& Transform);
	// Hands a pooled actor back (its PoolEndPlay runs); null and pending-kill actors are ignored.
	void DestroyActor(AActor* Actor);
	// Takes the oldest waiting actor of exactly Class out of the pool; null when there is none.
	AActor* TakeActor(UClass* Class);
	// True once for an actor TakeActor handed out: its reuse is finished now.
	bool FinishReuse(AActor* Actor);

	// The actors waiting in the pool, oldest first.
	TArray<AActor*> GetPooledActors() const;

private:
	void ReturnToPlay(AActor* Actor);

	TArray<TWeakObjectPtr<AActor>> PooledActors;
	TArray<TWeakObjectPtr<AActor>> ActorsBeingReused;
};

// The pool manager of the context's world; null without a world.
ZRNGAME_API UZRNPoolManager* GetPoolManager(const UObject* WorldContextObject);
