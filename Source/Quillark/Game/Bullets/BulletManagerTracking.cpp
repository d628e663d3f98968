// The bullet manager's tracked actors and the bullet effects it spawns.
#include "Game/Bullets/BulletManager.h"

#include "Components/SceneComponent.h"
#include "EffectContainer.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletSpawnDataReceiver.h"
#include "PhysicalMaterials/PhysicalMaterial.h"
#include "ZRNGameExBlueprintLibrary.h"

namespace
{
	// An actor without a root component counts as standing at the origin.
	FTransform TrackedRootTransform(const AActor* Actor)
	{
		const USceneComponent* Root = Actor->GetRootComponent();
		return Root ? Root->GetComponentTransform() : FTransform::Identity;
	}
}

// Returns null for an invalid actor. The pointer leads into the map, so it should not be held
// across calls that add or remove entries.
FBulletAttachedActorData* ABulletManager::FindOrAddTrackedActor(AActor* Actor)
{
	if (!IsValid(Actor))
	{
		return nullptr;
	}
	if (FBulletAttachedActorData* Existing = AttachedActorsData.Find(Actor))
	{
		// Asking for the entry is what keeps it through the next UpdateTrackedActors.
		Existing->bUsed = true;
		return Existing;
	}
	Actor->OnEndPlay.AddUniqueDynamic(this, &ABulletManager::TrackedEndPlayActor);
	FBulletAttachedActorData& Entry = AttachedActorsData.Add(Actor);
	Entry.bUsed = true;
	Entry.CurrentTransform = TrackedRootTransform(Actor);
	// An entry made this frame has no motion yet: following it must not carry a bullet from the
	// origin to the actor, so its previous transform is its current one until the next refresh.
	Entry.PreviousTransform = Entry.CurrentTransform;
	return &Entry;
}

// Drops entries nobody asked for since the last refresh. One requested before refresh 1 survives
// it with its flag cleared; without another request, refresh 2 removes it.
void ABulletManager::UpdateTrackedActors()
{
	for (auto It = AttachedActorsData.CreateIterator(); It; ++It)
	{
		AActor* Actor = It.Key();
		FBulletAttachedActorData& Entry = It.Value();
		if (Entry.bUsed && IsValid(Actor))
		{
			// The old transform must be saved before it is overwritten: the pair gives the actor's
			// motion between two refreshes.
			Entry.PreviousTransform = Entry.CurrentTransform;
			Entry.CurrentTransform = TrackedRootTransform(Actor);
			Entry.bUsed = false;
			continue;
		}
		if (IsValid(Actor))
		{
			Actor->OnEndPlay.RemoveDynamic(this, &ABulletManager::TrackedEndPlayActor);
		}
		// Removing through the iterator lets the walk go on while the map shrinks.
		It.RemoveCurrent();
	}
}

// Removes the entry as soon as the actor ends play, without waiting for the next refresh.
void ABulletManager::TrackedEndPlayActor(AActor* EndPlayActor, EEndPlayReason::Type EndPlayReason)
{
	if (!EndPlayActor)
	{
		return;
	}
	EndPlayActor->OnEndPlay.RemoveDynamic(this, &ABulletManager::TrackedEndPlayActor);
	AttachedActorsData.Remove(EndPlayActor);
}

void ABulletManager::SpawnBulletEffect(const FBulletInstance& Bullet, UClass* EffectClass, const FTransform& Transform, int32 HitIndex,
	const TArray<FHitResult>& Hits, const UPhysicalMaterial* PhysMaterial)
{
	UWorld* World = GetWorld();
	if (!World || !EffectClass || !EffectClass->IsChildOf(AEffectContainer::StaticClass()))
	{
		return;
	}
	// Spawning is deferred so that the surface and the bullet's data are set before FinishSpawning
	// lets the actor begin play.
	AEffectContainer* Effect = World->SpawnActorDeferred<AEffectContainer>(EffectClass, Transform, this);
	if (!Effect)
	{
		return;
	}
	// A valid hit index takes the surface from that hit's blend weights; otherwise PhysMaterial
	// decides. With two hits, index 1 uses the second hit, while -1 or 2 falls back to the
	// material.
	const int32 Surface = HitIndex >= 0 && Hits.IsValidIndex(HitIndex) ? static_cast<int32>(UZRNGameExBlueprintLibrary::DetermineSurfaceFromBlendWeights(Hits[HitIndex]))
																	   : static_cast<int32>(UPhysicalMaterial::DetermineSurfaceType(PhysMaterial));
	Effect->SetIntParameter(TEXT("surface_type"), Surface);
	if (Effect->GetClass()->ImplementsInterface(UBulletSpawnDataReceiver::StaticClass()))
	{
		IBulletSpawnDataReceiver::Execute_SetBulletSpawnData(Effect, Bullet.SpawnData);
	}
	Effect->FinishSpawning(Transform);
	// Launched last, once the actor is fully spawned and has its parameters.
	Effect->LaunchEffect();
}
