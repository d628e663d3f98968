#include "Game/LevelGen/LevelGenNetworkActorRegister.h"

#include "Engine/Level.h"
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

namespace
{
	// Where a walk over the world's actors meets the actor: its level's place, then its own.
	TPair<int32, int32> WalkOrder(const UWorld* World, const AActor* Actor)
	{
		ULevel* Level = Actor->GetLevel();
		const int32 LevelIndex = World != nullptr ? World->GetLevels().IndexOfByKey(Level) : INDEX_NONE;
		const int32 ActorIndex = Level != nullptr ? Level->Actors.IndexOfByKey(Actor) : INDEX_NONE;
		// Outside the world's levels: after every actor a walk meets.
		return {LevelIndex == INDEX_NONE ? MAX_int32 : LevelIndex, ActorIndex == INDEX_NONE ? MAX_int32 : ActorIndex};
	}
}

ALevelGenNetworkActor* ULevelGenNetworkActorRegister::FindFirst() const
{
	ALevelGenNetworkActor* First = nullptr;
	for (const TWeakObjectPtr<ALevelGenNetworkActor>& Known : Actors)
	{
		ALevelGenNetworkActor* Actor = Known.Get();
		if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
		{
			continue;
		}
		// With more than one (rare), the one a walk over the world's actors would meet first.
		if (First == nullptr || WalkOrder(GetWorld(), Actor) < WalkOrder(GetWorld(), First))
		{
			First = Actor;
		}
	}
	return First;
}

void ULevelGenNetworkActorRegister::Deinitialize()
{
	Actors.Empty();
}
