#include "ActorUtil.h"

#include "GameFramework/Actor.h"

bool FActorUtil::DestroyActor(AActor* Actor)
{
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
	{
		return false;
	}
	return Actor->Destroy();
}
