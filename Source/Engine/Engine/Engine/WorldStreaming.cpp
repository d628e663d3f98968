#include "Engine/World.h"

#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "GameFramework/Actor.h"

namespace
{
	// A level that changes its requests inside its own events could otherwise go round for ever.
	constexpr int32 MaxStepsPerLevelAndUpdate = 8;
	constexpr int32 MaxFlushPasses = 16;
}

void UWorld::AddStreamingLevel(ULevelStreaming* StreamingLevel)
{
	if (StreamingLevel != nullptr)
	{
		StreamingLevels.AddUnique(StreamingLevel);
		StreamingLevel->OnAddedToWorld();
	}
}

bool UWorld::RemoveStreamingLevel(ULevelStreaming* StreamingLevel)
{
	if (StreamingLevel == nullptr || StreamingLevels.Remove(StreamingLevel) == 0)
	{
		return false;
	}
	StreamingLevel->OnRemovedFromWorld();
	return true;
}

void UWorld::UpdateLevelStreaming()
{
	if (bIsTearingDown || bUpdatingLevelStreaming || StreamingLevels.Num() == 0)
	{
		return;
	}
	TGuardValue<bool> Updating(bUpdatingLevelStreaming, true);
	// A copy: handlers may add and remove streaming levels while it is walked.
	TArray<ULevelStreaming*> Ordered = StreamingLevels;
	Ordered.RemoveAll([](const ULevelStreaming* Level) { return !IsValid(Level); });
	Ordered.StableSort([](const ULevelStreaming& A, const ULevelStreaming& B) { return A.GetPriority() > B.GetPriority(); });
	for (ULevelStreaming* StreamingLevel : Ordered)
	{
		const bool bWantLoaded = StreamingLevel->ShouldBeLoaded();
		const bool bWantVisible = StreamingLevel->ShouldBeVisible();
		for (int32 Step = 0; Step < MaxStepsPerLevelAndUpdate; ++Step)
		{
			if (bIsTearingDown || StreamingLevel->GetCurrentState() == ELevelStreamingState::Removed
				|| !StreamingLevel->UpdateStreamingState(bWantLoaded, bWantVisible, bFlushingLevelStreaming))
			{
				break;
			}
		}
		if (bIsTearingDown)
		{
			return;
		}
	}
}

void UWorld::FlushLevelStreaming(EFlushLevelStreamingType FlushType)
{
	if (FlushType == EFlushLevelStreamingType::None || bUpdatingLevelStreaming)
	{
		return;
	}
	TGuardValue<bool> Flushing(bFlushingLevelStreaming, true);
	for (int32 Pass = 0; Pass < MaxFlushPasses && !bIsTearingDown; ++Pass)
	{
		UpdateLevelStreaming();
		if (!StreamingLevels.ContainsByPredicate([](const ULevelStreaming* Level) { return IsValid(Level) && Level->IsStreamingStatePending(); }))
		{
			return;
		}
	}
}

void UWorld::AddToWorld(ULevel* Level)
{
	if (Level == nullptr || Level->bIsVisible || Level->OwningWorld != this)
	{
		return;
	}
	Level->bIsVisible = true;
	Levels.AddUnique(Level);
	const TArray<AActor*> Actors = Level->Actors;
	// Every body is in the collision world before the first actor begins play and looks around.
	for (AActor* Actor : Actors)
	{
		if (IsValid(Actor))
		{
			Actor->RegisterAllComponents();
		}
	}
	for (AActor* Actor : Actors)
	{
		if (!IsValid(Actor) || Actor->IsActorInitialized())
		{
			continue;
		}
		if (!Actor->bHasFinishedSpawning)
		{
			Actor->FinishSpawning(Actor->GetActorTransform(), true);
		}
		else
		{
			Actor->PostActorConstruction();
		}
	}
}

void UWorld::RemoveFromWorld(ULevel* Level)
{
	if (Level == nullptr || !Level->bIsVisible || Level == PersistentLevel)
	{
		return;
	}
	const TArray<AActor*> Actors = Level->Actors;
	for (AActor* Actor : Actors)
	{
		if (IsValid(Actor))
		{
			Actor->RouteEndPlay(EEndPlayReason::RemovedFromWorld);
			Actor->UnregisterAllComponents();
		}
	}
	Level->bIsVisible = false;
	Levels.Remove(Level);
}
