#include "MasterOverseer.h"

#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "GameFramework/Actor.h"

UMasterOverseer* UMasterOverseer::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState != nullptr ? GameState->GetMasterOverseer() : nullptr;
}

void UMasterOverseer::SetRoomGameReady(int32 RoomIndex, bool bReady)
{
	if (RoomIndex < 0 || GameReadyRooms.Contains(RoomIndex) == bReady)
	{
		return;
	}
	if (bReady)
	{
		GameReadyRooms.Add(RoomIndex);
		OnRoomGameReady.Broadcast(nullptr, RoomIndex);
	}
	else
	{
		GameReadyRooms.Remove(RoomIndex);
		OnRoomGameUnready.Broadcast(RoomIndex);
	}
}

void UMasterOverseer::ResetAllBiomeData()
{
	++NumBiomeDataResets;
}

TArray<AActor*> UMasterOverseer::GetRoomActors(const UObject* WorldContextObject, int32 RoomIndex)
{
	TArray<AActor*> Actors;
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	const UMasterOverseer* Overseer = GameState ? GameState->GetMasterOverseer() : nullptr;
	const TArray<TWeakObjectPtr<AActor>>* Registered = Overseer ? Overseer->RoomActors.Find(RoomIndex) : nullptr;
	if (Registered != nullptr)
	{
		for (const TWeakObjectPtr<AActor>& Actor : *Registered)
		{
			if (Actor.IsValid())
			{
				Actors.Add(Actor.Get());
			}
		}
	}
	return Actors;
}

int32 UMasterOverseer::GetRoomIndexAtPosition(const UObject* WorldContextObject, const FVector& Position, int32 PreferredRoomIndex)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
	return Map ? Map->GetPositionRoomIndex(Position, PreferredRoomIndex) : -1;
}

void UMasterOverseer::RegisterRoomActor(AActor* Actor, int32 RoomIndex)
{
	UnregisterRoomActor(Actor);
	if (Actor != nullptr && RoomIndex >= 0)
	{
		RoomActors.FindOrAdd(RoomIndex).Add(Actor);
	}
}

void UMasterOverseer::UnregisterRoomActor(AActor* Actor)
{
	for (TPair<int32, TArray<TWeakObjectPtr<AActor>>>& Room : RoomActors)
	{
		Room.Value.RemoveAll([Actor](const TWeakObjectPtr<AActor>& Entry) { return !Entry.IsValid() || Entry.Get() == Actor; });
	}
}

bool UMasterOverseer::IsRoomReadyByRoomIndex(int32 RoomIndex) const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const ALevelGenRoomStreamingActor* Room = Map != nullptr ? Map->GetRoomStreamingActor(RoomIndex) : nullptr;
	return IsValid(Room) && Room->IsLoaded() && Room->IsShown();
}
