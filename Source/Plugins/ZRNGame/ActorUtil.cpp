/*
 * Checks and destroys actors, skipping null, invalid or already dying ones.
 */
#include "ActorUtil.h"

#include "GameFramework/Actor.h"

bool FActorUtil::IsLiveActor(const AActor* Actor)
{
	return IsValid(Actor) && !Actor->IsActorBeingDestroyed();
}

bool FActorUtil::DestroyActor(AActor* Actor)
{
	return IsLiveActor(Actor) && Actor->Destroy();
}
