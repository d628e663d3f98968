/*
 * Works out which room an actor stands in or came from, lists a room's cluster and hands an
 * overseer to the master overseer. Lookups such as GetActorRoomIndex run their guards in a fixed
 * order: a null or dying actor is turned away, a world without a generated map is treated as one
 * room, and only then is the current map asked. The map offers two answers, the room volume around
 * a position and the room owning the actor's level, and the lookups differ in which they ask and
 * which goes first. A room index of -1 means no room, so test for it before indexing with a
 * result.
 */
#include "Game/Spawning/RoomOverseer.h"

#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "UI/Map/MinimapPainter.h"

namespace RoomOverseerImpl
{
	// An actor without a root component counts as standing at the world origin, so a volume lookup
	// may still find a room for it.
	FVector ActorLocation(const AActor& Actor)
	{
		const USceneComponent* Root = Actor.GetRootComponent();
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}

	// The current map when a game state runs one, else null.
	const ULevelGenMapIngame* CurrentMap(const UObject* Context)
	{
		const ULevelGenMapIngame* Map = ACorvainGameState::Get(Context) != nullptr ? UBiomeManager::GetCurrentBiomeMap(Context) : nullptr;
		return IsValid(Map) ? Map : nullptr;
	}
}

bool ARoomOverseer::IsSingleRoomPIE(const UObject* Object)
{
	// Without a world of the game (no object, no game state) there is no room at all, not room
	// 0: the room statics answer -1 there, as their callers expect.
	return IsValid(Object) && ACorvainGameState::Get(Object) != nullptr && !IsGeneratedMapRunning(Object);
}

// The game state's flag is enough by itself. A generated world whose map is not set therefore
// counts as running, and the actor lookups answer -1 there instead of room 0.
bool ARoomOverseer::IsGeneratedMapRunning(const UObject* Object)
{
	const ACorvainGameState* GameState = IsValid(Object) ? ACorvainGameState::Get(Object) : nullptr;
	// A world booted as a single room that was handed a map anyway (tools and tests that set a
	// map in place of a level boot) runs that map.
	return GameState != nullptr && (GameState->IsGeneratedMap() || UBiomeManager::GetCurrentBiomeMap(Object) != nullptr);
}

// Goes by the room volumes alone: an actor outside all of them gets -1, with no fallback to the
// room it came from.
int32 ARoomOverseer::TryFindActorLocationRoomIndex_Internal(const AActor* Actor, int32 PreferredRoomIndex)
{
	if (!IsValid(Actor))
	{
		return -1;
	}
	if (IsSingleRoomPIE(Actor))
	{
		return 0;
	}
	const ULevelGenMapIngame* Map = RoomOverseerImpl::CurrentMap(Actor);
	return Map != nullptr ? Map->GetPositionRoomIndex(RoomOverseerImpl::ActorLocation(*Actor), PreferredRoomIndex) : -1;
}

int32 ARoomOverseer::TryFindActorOriginRoomIndex_Internal(const AActor* Actor)
{
	if (!IsValid(Actor))
	{
		return -1;
	}
	if (IsSingleRoomPIE(Actor))
	{
		return 0;
	}
	const ULevelGenMapIngame* Map = RoomOverseerImpl::CurrentMap(Actor);
	return Map != nullptr ? Map->GetActorRoomIndex(Actor) : -1;
}

int32 ARoomOverseer::GetActorRoomIndex(const AActor* Actor, int32 PreferredRoomIndex)
{
	if (!IsValid(Actor))
	{
		return -1;
	}
	// Has to come before the map lookup: single-room play has no current map, so the null check
	// below would turn room 0 into -1.
	if (IsSingleRoomPIE(Actor))
	{
		return 0;
	}
	const ULevelGenMapIngame* Map = RoomOverseerImpl::CurrentMap(Actor);
	if (Map == nullptr)
	{
		return -1;
	}
	if (const ARoomOverseer* Overseer = Cast<ARoomOverseer>(Actor))
	{
		return Overseer->GetRoomIndex();
	}
	// Each answer is asked for only when it decides the result, so a lookup that the location
	// settles never walks the rooms' levels.
	const USceneComponent* Root = Actor->GetRootComponent();
	// Only movable roots take this branch. Static and stationary ones, and actors without a root,
	// are looked up by their level first.
	if (Root != nullptr && Root->Mobility == EComponentMobility::Movable)
	{
		const int32 Location = Map->GetPositionRoomIndex(Root->GetComponentLocation(), PreferredRoomIndex);
		if (Location != -1)
		{
			return Location;
		}
		// An enemy from room 4 that stands outside every volume still counts as in room 4, but
		// with a room tracker it gets -1, so the tracker's own record is not contradicted.
		return Actor->FindComponentByClass<URoomTrackerComponent>() == nullptr ? Map->GetActorRoomIndex(Actor) : -1;
	}
	const int32 Origin = Map->GetActorRoomIndex(Actor);
	return Origin != -1 ? Origin : Map->GetPositionRoomIndex(RoomOverseerImpl::ActorLocation(*Actor), PreferredRoomIndex);
}

int32 ARoomOverseer::GetPlacedActorSaltRoomIndex(const AActor* Actor, const ULevelGenMapIngame* Map, int32& OutLevelRoom)
{
	// Level in room 5: both the result and OutLevelRoom are 5. Level in no room but the actor
	// found in room 3: the result is 3 and OutLevelRoom stays -1, which also means the fallback
	// prefers no room.
	OutLevelRoom = Map != nullptr && Actor != nullptr ? Map->GetLevelRoomIndex(Actor->GetLevel()) : -1;
	return OutLevelRoom != -1 ? OutLevelRoom : GetActorRoomIndex(Actor, OutLevelRoom);
}

int32 ARoomOverseer::GetActorOriginRoomIndex(const AActor* Actor)
{
	if (!IsValid(Actor))
	{
		return -1;
	}
	if (IsSingleRoomPIE(Actor))
	{
		return 0;
	}
	return RoomOverseerImpl::CurrentMap(Actor) != nullptr ? TryFindActorOriginRoomIndex_Internal(Actor) : -1;
}

TArray<int32> ARoomOverseer::GetActorRoomIndexes(const AActor* Actor)
{
	TArray<int32> Rooms;
	if (!IsValid(Actor))
	{
		return Rooms;
	}
	// Needs no early return: there is no current map in single-room play, so the block below adds
	// nothing and the list is just room 0.
	if (IsSingleRoomPIE(Actor))
	{
		Rooms.Add(0);
	}
	if (const ULevelGenMapIngame* Map = RoomOverseerImpl::CurrentMap(Actor))
	{
		Rooms.Append(Map->GetPositionRoomIndexes(RoomOverseerImpl::ActorLocation(*Actor)));
	}
	return Rooms;
}

int32 ARoomOverseer::GetRoomIndex() const
{
	// Reads the overseer's stored flag, where the statics ask the world afresh. The flag starts
	// out true, so the answer is 0 until it is cleared.
	if (bIsSingleRoomPIE)
	{
		return 0;
	}
	const ULevelGenMapIngame* Map = RoomOverseerImpl::CurrentMap(this);
	return Map != nullptr ? Map->GetActorRoomIndex(this) : -1;
}

bool ARoomOverseer::IsActorInsideRoomVolumeByRoomIndex(int32 RoomIndex, const AActor* ActorToTest)
{
	if (!IsValid(ActorToTest) || RoomIndex == -1)
	{
		return false;
	}
	// There is no volume to test here, so every index except -1, which was refused above, counts
	// as holding the actor.
	if (IsSingleRoomPIE(ActorToTest))
	{
		return true;
	}
	const ULevelGenMapIngame* Map = RoomOverseerImpl::CurrentMap(ActorToTest);
	const ULevelGenMap* MapData = Map != nullptr ? Map->MapData : nullptr;
	if (MapData == nullptr || !MapData->Rooms.IsValidIndex(RoomIndex))
	{
		return false;
	}
	return MapData->Rooms[RoomIndex].Collision.IsPointInside(RoomOverseerImpl::ActorLocation(*ActorToTest), false);
}

bool ARoomOverseer::IsActorInsideRoomVolume(const AActor* ActorToTest) const
{
	return IsActorInsideRoomVolumeByRoomIndex(GetRoomIndex(), ActorToTest);
}

bool ARoomOverseer::IsAnyPlayerInsideRoomVolume(const UObject* WorldContextObject, int32 RoomIndex)
{
	const UProgressManager* Progress = UProgressManager::Get(WorldContextObject);
	if (!IsValid(Progress))
	{
		return false;
	}
	for (const TPair<int32, int32>& Player : Progress->PlayerIdToRoomIndex)
	{
		if (Player.Value == RoomIndex)
		{
			return true;
		}
	}
	return false;
}

TArray<int32> ARoomOverseer::GetOtherRoomIndexesFromRoomCluster(const UObject* WorldContextObject, int32 RoomInCluster)
{
	TArray<int32> Rooms;
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	const ULevelGenMapIngame* Map = RoomOverseerImpl::CurrentMap(WorldContextObject);
	ULevelGenMap* MapData = Map != nullptr ? Map->MapData : nullptr;
	if (GameState == nullptr || MapData == nullptr)
	{
		return Rooms;
	}
	// Keeps the list free of the room itself and of repeats. With neighbours 1 and 3 of room 2 and
	// a shared tag on rooms 2, 3 and 6, the tag adds only 6.
	auto AddRoom = [&Rooms, RoomInCluster](int32 Room)
	{
		if (Room != RoomInCluster)
		{
			Rooms.AddUnique(Room);
		}
	};
	if (const TSet<int32>* Neighbours = MapData->GetRoomNeighbors(RoomInCluster))
	{
		for (const int32 Neighbour : *Neighbours)
		{
			AddRoom(Neighbour);
		}
	}
	const AMinimapPainter* Painter = GameState->GetMinimapPainter();
	// The neighbours are already listed, so a missing painter costs only the rooms found by tag.
	if (!IsValid(Painter) || !MapData->Rooms.IsValidIndex(RoomInCluster))
	{
		return Rooms;
	}
	const TSet<FName>& OwnTags = MapData->Rooms[RoomInCluster].GenerationTags;
	// A tag counts only if the painter lists it as a group tag and the room carries it; other tags
	// the room shares link nothing.
	for (const FName& Tag : Painter->RoomGroupTags)
	{
		if (!OwnTags.Contains(Tag))
		{
			continue;
		}
		for (int32 Room = 0; Room < MapData->Rooms.Num(); ++Room)
		{
			if (MapData->Rooms[Room].GenerationTags.Contains(Tag))
			{
				AddRoom(Room);
			}
		}
	}
	return Rooms;
}

bool ARoomOverseer::IsCorrectBiome() const
{
	return ActiveBiomes.Num() == 0 || ActiveBiomes.Contains(UMasterOverseer::GetActiveBiome(this));
}

void ARoomOverseer::MapCompleteInitializations()
{
	UMasterOverseer* Master = UMasterOverseer::Get(this);
	if (Master == nullptr || !IsCorrectBiome())
	{
		return;
	}
	if (Master->IsReady())
	{
		Master->TryAnnounceGameReadyRoom(this);
		return;
	}
	TWeakObjectPtr<ARoomOverseer> WeakThis(this);
	TWeakObjectPtr<UMasterOverseer> WeakMaster(Master);
	Master->OnMasterOverseerReady.AddWeakLambda(this, [WeakThis, WeakMaster]()
	{
		if (WeakThis.IsValid() && WeakMaster.IsValid())
		{
			WeakMaster->TryAnnounceGameReadyRoom(WeakThis.Get());
			// RemoveAll drops all of this overseer's bindings, so repeated calls before the master
			// is ready still announce it once. It must stay the last step, because it can destroy
			// this lambda together with its captures.
			WeakMaster->OnMasterOverseerReady.RemoveAll(WeakThis.Get());
		}
	});
}
