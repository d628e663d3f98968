#include "RoomsWorldTest.h"

#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "Engine/Level.h"
#include "Components/SceneComponent.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "RoomsTestTypes.h"
#include "World/StreamedTestLevel.h"

UClass* FRoomsWorldTest::GameModeClass() const
{
	return ARoomsTestGameMode::StaticClass();
}

void FRoomsWorldTest::TearDown()
{
	for (UObject* Object : Rooted)
	{
		Object->RemoveFromRoot();
	}
	Rooted.Reset();
	FGameWorldTest::TearDown();
}

ACorvainGameState* FRoomsWorldTest::GameState() const
{
	return World->GetGameState<ACorvainGameState>();
}

UMasterOverseer* FRoomsWorldTest::Overseer() const
{
	return GameState()->GetMasterOverseer();
}

UBiomeManager* FRoomsWorldTest::Biomes() const
{
	return GameState()->GetBiomeManager();
}

URoomEventRecorder* FRoomsWorldTest::Listen()
{
	URoomEventRecorder* Recorder = NewObject<URoomEventRecorder>(GetTransientPackage());
	Recorder->AddToRoot();
	Rooted.Add(Recorder);
	Recorder->Watch(Overseer());
	return Recorder;
}

void FRoomsWorldTest::MakeRooms(int32 NumRooms)
{
	Map = NewObject<ULevelGenMap>(World);
	MapView = NewObject<ULevelGenMapIngame>(World);
	MapView->MapData = Map;
	LevelGen = World->SpawnActor<ALevelGenBaseActor>();
	LevelGen->FinishedMap = MapView;
	for (int32 Index = 0; Index < NumRooms; ++Index)
	{
		ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(World);
		Info->RoomName = FString::Printf(TEXT("Room%d"), Index);
		const FBox Box(RoomCenter(Index) - FVector(RoomSize * 0.5f), RoomCenter(Index) + FVector(RoomSize * 0.5f));
		FLevelGenMapRoomInstance& Instance = Map->Rooms.AddDefaulted_GetRef();
		Instance.Room = Info;
		Instance.Transform = FTransform(RoomCenter(Index));
		Instance.RoomTrn = Instance.Transform.ToMatrixWithScale();
		Instance.Collision.AABB = Box;
		Instance.Collision.Tris = FCollisionMesh::BoxTriangles(Box);
		Map->MapBounds += Box;
		if (Index > 0)
		{
			FLevelGenMapDoorInstance& Door = Map->UsedDoors.AddDefaulted_GetRef();
			Door.RoomIndex = Index - 1;
			Door.RoomIndexDest = Index;
		}
		ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
		Streaming->RoomIndex = Index;
		Rooms.Add(Streaming);
		LevelGen->RoomActors.Add(Streaming);
		MapView->RoomLevels.Add(Streaming);
	}
	MapView->RebuildSpatialStructures();
}

void FRoomsWorldTest::StartBiome()
{
	Biomes()->SetCurrentBiome(EBiome::AlienForest);
	Biomes()->SetCurrentBiomeMap(MapView, LevelGen);
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
}

void FRoomsWorldTest::RaiseRoomEvent(int32 Room, const FString& Event)
{
	ALevelGenRoomStreamingActor* Streaming = Rooms[Room];
	if (Event == TEXT("BeginShow"))
	{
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
		ADD_FAILURE() << "no room event " << TCHAR_TO_UTF8(*Event);
	}
}

void FRoomsWorldTest::Show(int32 Room)
{
	RaiseRoomEvent(Room, TEXT("BeginShow"));
	RaiseRoomEvent(Room, TEXT("Shown"));
}

ULevel* FRoomsWorldTest::GiveRoomALevel(int32 Room)
{
	ULevelStreamingDynamic* Streamed = StreamShippedTestLevel(World, TEXT("/Game/Rooms/Corner_Small"), NextLevelInstance++);
	if (Streamed == nullptr)
	{
		return nullptr;
	}
	Rooms[Room]->StreamingHandles.AddDefaulted_GetRef().FullLevel = Streamed;
	return Streamed->GetLoadedLevel();
}

AActor* FRoomsWorldTest::SpawnInLevel(ULevel* Level, const FVector& Location, bool bMovable)
{
	FActorSpawnParameters Parameters;
	Parameters.OverrideLevel = Level;
	AActor* Actor = World->SpawnActor<AActor>(Parameters);
	USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
	Actor->SetRootComponent(Root);
	Root->RegisterComponent();
	Actor->SetActorLocation(Location);
	Root->SetMobility(bMovable ? EComponentMobility::Movable : EComponentMobility::Static);
	return Actor;
}

ARoomOverseer* FRoomsWorldTest::SpawnOverseer(int32 Room)
{
	FActorSpawnParameters Parameters;
	Parameters.OverrideLevel = GiveRoomALevel(Room);
	return World->SpawnActor<ARoomOverseer>(RoomCenter(Room), FRotator::ZeroRotator, Parameters);
}
