/*
 * Gives the statics tests a running world and builds rooms in it on demand. The game instance and
 * game mode classes named here feed the base fixture, and the accessors then read from its world.
 * AddRoom keeps the map's rooms and the view's streaming actors in step, so the index it returns
 * serves both RoomInfo and RoomStreaming; these need the room to have been added first.
 */
#include "StaticsWorldTest.h"

#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "SpatialGrid.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "StaticsTestTypes.h"
#include "UObject/Package.h"

UClass* FStaticsWorldTest::GameInstanceClass() const
{
	return UStaticsTestGameInstance::StaticClass();
}

UClass* FStaticsWorldTest::GameModeClass() const
{
	return AStaticsTestGameMode::StaticClass();
}

ACorvainGameState* FStaticsWorldTest::GameState() const
{
	return World->GetGameState<ACorvainGameState>();
}

APlayerCharacter* FStaticsWorldTest::HostCharacter() const
{
	return Host->GetPawn<APlayerCharacter>();
}

APlayerController* FStaticsWorldTest::AddLocalPlayer(int32 ControllerId)
{
	FString Error;
	// The false leaves the controller unspawned, because SpawnPlayActor makes it on the next line.
	// A player that could not be created gives null.
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(ControllerId, Error, false);
	return Player ? Player->SpawnPlayActor(MapName(), Error, World) : nullptr;
}

APlayerCharacter* FStaticsWorldTest::SpawnCharacter(const FVector& Location)
{
	return World->SpawnActor<APlayerCharacter>(Location, FRotator::ZeroRotator);
}

int32 FStaticsWorldTest::AddRoom(const FString& Name, const FVector& Center, const FVector& Size)
{
	UBiomeManager* BiomeManager = GameState()->GetBiomeManager();
	if (Map == nullptr)
	{
		Map = NewObject<ULevelGenMap>(World);
		MapView = NewObject<ULevelGenMapIngame>(World);
		MapView->MapData = Map;
		LevelGen = World->SpawnActor<ALevelGenBaseActor>();
		LevelGen->FinishedMap = MapView;
		BiomeManager->SetCurrentBiomeMap(MapView, LevelGen);
	}
	ULevelGenRoomInfo* Room = NewObject<ULevelGenRoomInfo>(World);
	Room->RoomName = Name;
	// The room's own triangles lie around the origin, while the instance's box and triangles are
	// in world space. A Size of 400 at a Center of 1000 on one axis gives -200 to 200 here and 800
	// to 1200 there.
	Room->Triangles = FCollisionMesh::BoxTriangles(FBox(-Size * 0.5f, Size * 0.5f));
	FLevelGenMapRoomInstance& Instance = Map->Rooms.AddDefaulted_GetRef();
	Instance.Room = Room;
	Instance.RoomTrn = FTransform(Center).ToMatrixWithScale();
	Instance.Transform = FTransform(Center);
	Instance.Collision.AABB = FBox(Center - Size * 0.5f, Center + Size * 0.5f);
	Instance.Collision.Tris = FCollisionMesh::BoxTriangles(Instance.Collision.AABB);
	Map->MapBounds += Instance.Collision.AABB;
	MapView->RebuildSpatialStructures();
	ALevelGenRoomStreamingActor* Streaming = World->SpawnActor<ALevelGenRoomStreamingActor>();
	// The room is already in the map, so its index is the count less one. RoomLevels also grows by
	// one per call, which keeps the two arrays parallel.
	Streaming->RoomIndex = Map->Rooms.Num() - 1;
	// As the Distance heuristic does: streaming focuses find the room in the grid.
	Streaming->SpatialGridObject = LevelGen->SpatialGrid->RegisterGridObject(Streaming, FSpatialGridCellsChanged(), Instance.Collision.AABB.Min, Instance.Collision.AABB.Max);
	MapView->RoomLevels.Add(Streaming);
	return Map->Rooms.Num() - 1;
}

ULevelGenRoomInfo* FStaticsWorldTest::RoomInfo(int32 RoomIndex) const
{
	return Map->Rooms[RoomIndex].Room;
}

ALevelGenRoomStreamingActor* FStaticsWorldTest::RoomStreaming(int32 RoomIndex) const
{
	return MapView->RoomLevels[RoomIndex];
}
