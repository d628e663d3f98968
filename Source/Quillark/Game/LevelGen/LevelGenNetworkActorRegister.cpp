#include "Game/LevelGen/LevelGenNetworkActorRegister.h"

#include "Engine/World.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"

ULevelGenNetworkActorRegister* ULevelGenNetworkActorRegister::Get(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? World->GetSubsystem<ULevelGenNetworkActorRegister>() : nullptr;
}

void ULevelGenNetworkActorRegister::Add(ALevelGenNetworkActor* Actor)
{
	if (Actor == nullptr)
	{
		return;
	}
	for (const TWeakObjectPtr<ALevelGenNetworkActor>& Known : Actors)
	{
		if (Known.Get() == Actor)
		{
			return;
		}
	}
	Actors.Add(Actor);
}

void ULevelGenNetworkActorRegister::Remove(const ALevelGenNetworkActor* Actor)
{
	// Stale entries (collected actors) go with it, so the list never outgrows the live actors.
	Actors.RemoveAll([Actor](const TWeakObjectPtr<ALevelGenNetworkActor>& Known) { return !Known.IsValid() || Known.Get() == Actor; });
}

ALevelGenNetworkActor* ULevelGenNetworkActorRegister::FindFirst() const
{
	for (const TWeakObjectPtr<ALevelGenNetworkActor>& Known : Actors)
	{
		ALevelGenNetworkActor* Actor = Known.Get();
		if (IsValid(Actor) && !Actor->IsActorBeingDestroyed())
		{
			return Actor;
		}
	}
	return nullptr;
}

void ULevelGenNetworkActorRegister::Deinitialize()
{
	Actors.Empty();
}
