#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Misc/PackageName.h"
#include "UObject/UObjectGlobals.h"

ALevelGenRoomStreamingActor::ALevelGenRoomStreamingActor()
{
	// The tick only watches a load that failed.
	PrimaryActorTick.bCanEverTick = true;
}

ALevelGenRoomStreamingActor::ALevelGenRoomStreamingActor(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryActorTick.bCanEverTick = true;
}

void ALevelGenRoomStreamingActor::SetupRoom(ULevelGenMapIngame* InMap, int32 InRoomIndex, uint64 InActivationCount, bool bInNeverUnload, bool bInNeverHide)
{
	Map = InMap;
	RoomIndex = InRoomIndex;
	ActivationCount = InActivationCount;
	bNeverUnload = bInNeverUnload;
	bNeverHide = bInNeverHide;
}

void ALevelGenRoomStreamingActor::IncrementActiveCount(UObject* Context, FName Reason)
{
	if (bShuttingDown.load())
	{
		return;
	}
	ModifyActiveCount(Context, true, Reason);
	ReactToPotentialNewDesiredState();
}

void ALevelGenRoomStreamingActor::Show(UObject* Context, FName Reason)
{
	if (bShuttingDown.load())
	{
		return;
	}
	++VisibleCount;
	ReactToPotentialNewDesiredState();
}

void ALevelGenRoomStreamingActor::ReactToPotentialNewDesiredState()
{
	if (bShuttingDown.load() || bLevelMissing)
	{
		return;
	}
	const bool bWantLoaded = IsActive() || (bNeverUnload && MainLevel != nullptr);
	const bool bWantVisible = bWantLoaded && (VisibleCount > 0 || (bNeverHide && IsShown()));
	if (MainLevel == nullptr)
	{
		if (!bWantLoaded)
		{
			return;
		}
		const ULevelGenMap* MapData = Map ? Map->MapData : nullptr;
		const ULevelGenRoomInfo* Room = MapData && MapData->Rooms.IsValidIndex(RoomIndex) ? MapData->Rooms[RoomIndex].Room : nullptr;
		const FString LevelName = Room ? Room->StreamInfo.LongPackageName : FString();
		if (LevelName.IsEmpty())
		{
			ReportMissingLevel(TEXT("the room has no level"));
			return;
		}
		// Named after the room and the activation, so every peer names a room's level alike.
		const FString InstanceName = FString::Printf(TEXT("%s_Room%d_%llu"), *FPackageName::GetShortName(LevelName), RoomIndex, (unsigned long long)ActivationCount);
		bool bSuccess = false;
		const FTransform& RoomTransform = MapData->Rooms[RoomIndex].Transform;
		MainLevel = ULevelStreamingDynamic::LoadLevelInstance(this, LevelName, RoomTransform.GetLocation(), RoomTransform.Rotator(), bSuccess, InstanceName);
		if (!bSuccess || MainLevel == nullptr)
		{
			MainLevel = nullptr;
			ReportMissingLevel(FString::Printf(TEXT("%s could not be streamed"), *LevelName));
			return;
		}
		MainLevel->LevelTransform = RoomTransform;
		MainLevel->OnLevelLoaded.AddDynamic(this, &ALevelGenRoomStreamingActor::HandleMainLevelLoaded);
		MainLevel->OnLevelShown.AddDynamic(this, &ALevelGenRoomStreamingActor::HandleMainLevelShown);
		FLevelChunk& Chunk = StreamingHandles.AddDefaulted_GetRef();
		Chunk.LevelName = MainLevel->GetWorldAssetPackageFName();
		StreamingState = ERoomStreamingState::Loading;
	}
	MainLevel->SetShouldBeLoaded(bWantLoaded);
	MainLevel->SetShouldBeVisible(bWantVisible);
	if (bWantVisible && StreamingState == ERoomStreamingState::Loaded)
	{
		StreamingState = ERoomStreamingState::Showing;
	}
}

void ALevelGenRoomStreamingActor::HandleMainLevelLoaded()
{
	if (StreamingHandles.Num() > 0)
	{
		StreamingHandles[0].FullLevel = MainLevel->GetLoadedLevel();
	}
	StreamingState = MainLevel->GetShouldBeVisibleFlag() ? ERoomStreamingState::Showing : ERoomStreamingState::Loaded;
	OnRoomLoaded.Broadcast(this);
}

void ALevelGenRoomStreamingActor::HandleMainLevelShown()
{
	StreamingState = ERoomStreamingState::Shown;
	OnRoomShown.Broadcast(this);
}

void ALevelGenRoomStreamingActor::ReportMissingLevel(const FString& Reason)
{
	UE_LOG(Streaming, Error, TEXT("Room %d streams no level: %s"), RoomIndex, *Reason);
	bLevelMissing = true;
	StreamingState = ERoomStreamingState::Shown;
	OnRoomLoaded.Broadcast(this);
	OnRoomShown.Broadcast(this);
}

void ALevelGenRoomStreamingActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (MainLevel != nullptr && !bLevelMissing && !bShuttingDown.load() && MainLevel->GetCurrentState() == ELevelStreamingState::FailedToLoad)
	{
		ReportMissingLevel(FString::Printf(TEXT("%s failed to load"), *MainLevel->GetPackageNameToLoad().ToString()));
	}
}

void ALevelGenRoomStreamingActor::Shutdown()
{
	bShuttingDown.store(true);
	if (MainLevel != nullptr)
	{
		MainLevel->SetShouldBeVisible(false);
		MainLevel->SetShouldBeLoaded(false);
	}
	OnRoomShutdown.Broadcast(this);
}

bool ALevelGenRoomStreamingActor::IsReadyToBeGarbageCollected() const
{
	return MainLevel == nullptr || !MainLevel->HasLoadedLevel();
}

void ALevelGenRoomStreamingActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (MainLevel != nullptr)
	{
		MainLevel->OnLevelLoaded.RemoveAll(this);
		MainLevel->OnLevelShown.RemoveAll(this);
		if (UWorld* World = GetWorld())
		{
			World->RemoveStreamingLevel(MainLevel);
		}
		MainLevel = nullptr;
	}
	Super::EndPlay(EndPlayReason);
}

bool ALevelGenRoomStreamingActor::IsLoaded() const
{
	return StreamingState != ERoomStreamingState::Unloaded && StreamingState != ERoomStreamingState::Loading;
}

void ALevelGenRoomStreamingActor::ModifyActiveCount(UObject* Requester, bool bActivate, FName Reason)
{
	FActiveRequest* Request = ActiveRequests.FindByPredicate([Requester](const FActiveRequest& Entry) { return Entry.Requester.Get() == Requester; });
	if (Request == nullptr)
	{
		if (!bActivate)
		{
			return;
		}
		Request = &ActiveRequests.Add_GetRef(FActiveRequest{Requester, 0});
	}
	Request->Count = FMath::Max(0, Request->Count + (bActivate ? 1 : -1));
}

int32 ALevelGenRoomStreamingActor::GetActiveCount(const UObject* Requester) const
{
	const FActiveRequest* Request = ActiveRequests.FindByPredicate([Requester](const FActiveRequest& Entry) { return Entry.Requester.Get() == Requester; });
	return Request ? Request->Count : 0;
}

int32 ALevelGenRoomStreamingActor::GetActiveCount() const
{
	int32 Count = 0;
	for (const FActiveRequest& Entry : ActiveRequests)
	{
		Count += Entry.Requester.IsValid() ? Entry.Count : 0;
	}
	return Count;
}

FColor ALevelGenRoomStreamingActor::GetStreamingStatusColor() const
{
	if (IsShown())
	{
		return FColor::Green;
	}
	return IsLoading() ? FColor::Magenta : FColor::Red;
}

TArray<float> ALevelGenRoomStreamingActor::GetLevelLoadPercentages() const
{
	TArray<float> Percentages;
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		Percentages.Add(GetAsyncLoadPercentage(Chunk.LevelName));
	}
	return Percentages;
}

bool ALevelGenRoomStreamingActor::IsActive() const
{
	return ActiveRequests.ContainsByPredicate([](const FActiveRequest& Entry) { return Entry.Requester.IsValid() && Entry.Count > 0; });
}

bool ALevelGenRoomStreamingActor::AreAllRoomsShown(const ULevelGenStreamingFocus* Focus)
{
	if (Focus == nullptr || !Focus->IsAddedToStreamer())
	{
		return false;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(Focus);
	if (Map == nullptr || Map->MapData == nullptr)
	{
		return false;
	}
	const FBox Box = Focus->GetStreamingBox();
	for (int32 Index = 0; Index < Map->MapData->Rooms.Num(); ++Index)
	{
		const FBox& RoomBox = Map->MapData->Rooms[Index].Collision.AABB;
		if (!RoomBox.IsValid || !RoomBox.Intersect(Box))
		{
			continue;
		}
		const ALevelGenRoomStreamingActor* Room = Map->GetRoomStreamingActor(Index);
		if (!IsValid(Room) || !Room->IsShown())
		{
			return false;
		}
	}
	return true;
}
