#include "Engine/World.h"

#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Private/CollisionScene.h"
#include "UObject/Package.h"

namespace
{
	// A level that changes its requests inside its own events could otherwise go round for ever.
	constexpr int32 MaxStepsPerLevelAndUpdate = 8;
	constexpr int32 MaxFlushPasses = 16;

	// Client: tells the server, through each local controller that has a connection, that the
	// client's world now shows (or no longer shows) Level.
	void ReportLevelVisibility(const UWorld& World, const ULevel& Level, bool bIsVisible)
	{
		if (World.GetNetMode() != NM_Client)
		{
			return;
		}
		for (FConstPlayerControllerIterator It = World.GetPlayerControllerIterator(); It; ++It)
		{
			APlayerController* PC = It->Get();
			if (PC != nullptr && PC->IsLocalController() && PC->GetNetConnection() != nullptr)
			{
				PC->ServerUpdateLevelVisibility(Level.GetOutermost()->GetFName(), bIsVisible);
			}
		}
	}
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
	// A server forgets what its clients said of a package it no longer streams: one streamed
	// again under that name is sent once they report it anew.
	const FName PackageName = StreamingLevel->GetWorldAssetPackageFName();
	if (NetDriver != nullptr && NetDriver->IsServer()
		&& !StreamingLevels.ContainsByPredicate([PackageName](const ULevelStreaming* Other) { return Other != nullptr && Other->GetWorldAssetPackageFName() == PackageName; }))
	{
		for (UNetConnection* Connection : NetDriver->ClientConnections)
		{
			Connection->ClientVisibleLevelNames.Remove(PackageName);
		}
	}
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
	// Every body is in the collision world before the first actor begins play and looks around;
	// the level's bodies join it as one batch.
	FCollisionScene* Scene = GetCollisionScene();
	if (Scene != nullptr)
	{
		Scene->BeginBodyBatch();
	}
	for (AActor* Actor : Actors)
	{
		if (IsValid(Actor))
		{
			Actor->RegisterAllComponents();
		}
	}
	if (Scene != nullptr)
	{
		Scene->EndBodyBatch();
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
	ReportLevelVisibility(*this, *Level, true);
	FWorldDelegates::LevelAddedToWorld.Broadcast(Level, this);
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
	ReportLevelVisibility(*this, *Level, false);
	FWorldDelegates::LevelRemovedFromWorld.Broadcast(Level, this);
}
