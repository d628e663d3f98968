#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "UObject/UObjectGlobals.h"

ALevelGenRoomStreamingActor::ALevelGenRoomStreamingActor()
{
}

ALevelGenRoomStreamingActor::ALevelGenRoomStreamingActor(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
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
