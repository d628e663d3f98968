/*
 * Builds a row of box rooms by hand and plays the part of the level generator and of room
 * streaming for the tests. MakeRoomsIn has to run first, since the other methods use the world,
 * the map and the Rooms array it fills. StartBiome then hands the map and the level actor to the
 * biome manager, and room events raised after that find their listeners. Show, Hide and
 * RaiseRoomEvent change only an actor's state and call its delegates; GiveRoomALevel and
 * ShownLevel stream in a real level.
 */
#include "BoxRoomSet.h"

#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "World/StreamedTestLevel.h"

#include <gtest/gtest.h>

void FBoxRoomSet::MakeRoomsIn(UWorld& InWorld, int32 NumRooms)
{
	RoomsWorld = &InWorld;
	Map = NewObject<ULevelGenMap>(RoomsWorld);
	MapView = NewObject<ULevelGenMapIngame>(RoomsWorld);
	MapView->MapData = Map;
	LevelGen = RoomsWorld->SpawnActor<ALevelGenBaseActor>();
	LevelGen->FinishedMap = MapView;
	for (int32 Index = 0; Index < NumRooms; ++Index)
	{
		ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(RoomsWorld);
		Info->RoomName = FString::Printf(TEXT("Room%d"), Index);
		// Room 1, for example, spans X 700 to 1700 and room 0 ends at 500. The box and its
		// triangles already hold the room's offset.
		const FBox Box(RoomCenter(Index) - FVector(RoomSize * 0.5f), RoomCenter(Index) + FVector(RoomSize * 0.5f));
		FLevelGenMapRoomInstance& Instance = Map->Rooms.AddDefaulted_GetRef();
		Instance.Room = Info;
		Instance.Transform = FTransform(RoomCenter(Index));
		Instance.RoomTrn = Instance.Transform.ToMatrixWithScale();
		Instance.Collision.AABB = Box;
		Instance.Collision.Tris = FCollisionMesh::BoxTriangles(Box);
		Map->MapBounds += Box;
		// Room 0 has no room before it; three rooms get the doors 0-1 and 1-2.
		if (Index > 0)
		{
			FLevelGenMapDoorInstance& Door = Map->UsedDoors.AddDefaulted_GetRef();
			Door.RoomIndex = Index - 1;
			Door.RoomIndexDest = Index;
		}
		ALevelGenRoomStreamingActor* Streaming = RoomsWorld->SpawnActor<ALevelGenRoomStreamingActor>();
		Streaming->RoomIndex = Index;
		// Rooms, RoomActors and RoomLevels take the same actor in the same order, so a room's
		// index finds it in each.
		Rooms.Add(Streaming);
		LevelGen->RoomActors.Add(Streaming);
		MapView->RoomLevels.Add(Streaming);
	}
	// Comes after the loop because it works from the finished rooms; a room added later would need
	// another rebuild.
	MapView->RebuildSpatialStructures();
}

void FBoxRoomSet::StartBiome() const
{
	UBiomeManager* Biomes = RoomsWorld->GetGameState<ACorvainGameState>()->GetBiomeManager();
	Biomes->SetCurrentBiome(EBiome::AlienForest);
	Biomes->SetCurrentBiomeMap(MapView, LevelGen);
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
}

void FBoxRoomSet::RaiseRoomEvent(int32 Room, const FString& Event) const
{
	ALevelGenRoomStreamingActor* Streaming = Rooms[Room];
	if (Event == TEXT("BeginShow"))
	{
		// The state is set before the broadcast so that a listener who asks the actor sees the
		// state that fits the event. A room being shown still counts as Hidden, with Showing as
		// its operation.
		Streaming->SetRoomStateForTesting(ERoomState::Hidden, ERoomStreamingOperation::Showing);
		Streaming->OnRoomBeginShow.Broadcast(Streaming);
	}
	else if (Event == TEXT("Shown"))
	{
		Streaming->SetRoomStateForTesting(ERoomState::Visible);
		Streaming->OnRoomShown.Broadcast(Streaming);
	}
	else if (Event == TEXT("BeginHide"))
	{
		Streaming->SetRoomStateForTesting(ERoomState::Visible, ERoomStreamingOperation::Hiding);
		Streaming->OnRoomBeginHide.Broadcast(Streaming);
	}
	else if (Event == TEXT("Hidden"))
	{
		Streaming->SetRoomStateForTesting(ERoomState::Hidden);
		Streaming->OnRoomHidden.Broadcast(Streaming);
	}
	else if (Event == TEXT("Loaded"))
	{
		Streaming->OnRoomLoaded.Broadcast(Streaming);
	}
	else
	{
		// A misspelt event fails the test instead of quietly doing nothing.
		ADD_FAILURE() << "no room event " << TCHAR_TO_UTF8(*Event);
	}
}

void FBoxRoomSet::Show(int32 Room) const
{
	RaiseRoomEvent(Room, TEXT("BeginShow"));
	RaiseRoomEvent(Room, TEXT("Shown"));
}

void FBoxRoomSet::Hide(int32 Room) const
{
	RaiseRoomEvent(Room, TEXT("BeginHide"));
	RaiseRoomEvent(Room, TEXT("Hidden"));
}

ULevel* FBoxRoomSet::GiveRoomALevel(int32 Room)
{
	// The instance number rises with each call, so the same map can be streamed for several rooms.
	ULevelStreamingDynamic* Streamed = StreamShippedTestLevel(RoomsWorld, TEXT("/Game/Maps/Rooms/Corner_Small"), NextLevelInstance++);
	if (Streamed == nullptr)
	{
		return nullptr;
	}
	// Appended at the end, where ShownLevel looks for it with Last.
	Rooms[Room]->StreamingHandles.AddDefaulted_GetRef().FullLevel = Streamed;
	return Streamed->GetLoadedLevel();
}

ULevel* FBoxRoomSet::ShownLevel(int32 Room)
{
	if (GiveRoomALevel(Room) == nullptr)
	{
		return nullptr;
	}
	ULevelStreaming* Streamed = Rooms[Room]->StreamingHandles.Last().FullLevel;
	Streamed->SetShouldBeVisible(true);
	// Blocks until the level is in the world, so the caller needs no ticks.
	RoomsWorld->FlushLevelStreaming();
	return Streamed->GetLoadedLevel();
}
