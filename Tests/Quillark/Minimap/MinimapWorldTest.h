#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/MinimapMeshData.h"
#include "World/GameWorldTest.h"

class AMinimapPainter;
class UMinimapEventRecorder;
class ULevelGenMap;
class ULevelGenMapIngame;
enum class EBiome : uint8;

// One room of a fixture map.
struct FMinimapTestRoom
{
	FString Name;
	FName Type = TEXT("Corridor");
	TArray<FName> Tags;
	// Empty: a square floor with an outline band around the room's centre.
	FMinimapMeshData Mesh;
	bool bOwnMesh = false;
};

/*
 * A game world with the game's game state (and so a painter) and a map of rooms in a row along
 * X, room i about (i * 1200, 0, 0). Run hands the map to the biome manager and sets the biome
 * running, which starts the painter's geometry job; WaitForGeometry runs the game thread's
 * tasks (as the host's frame does) until the job has been announced.
 */
class FMinimapWorldTest : public FGameWorldTest
{
public:
	static FMinimapTestRoom Room(const FString& Name, FName Type = TEXT("Corridor"), TArray<FName> Tags = {});
	// A square floor of Size (green 1) inside an outline band (green 0), alpha A.
	static FMinimapMeshData SquareMesh(const FVector& Centre, float Size, float A = 0.75f);
	// The same map in any world (each peer of a pair makes its own), and its biome run there.
	static ULevelGenMapIngame* BuildMap(UWorld& InWorld, const TArray<FMinimapTestRoom>& Rooms);
	static void RunMap(UWorld& InWorld, ULevelGenMapIngame* InMapView, EBiome Biome);
	static TArray<FMinimapTestRoom> NumberedRooms(int32 Count);
	// Runs the game thread's tasks until Painter's job has been announced.
	static bool WaitForGeometryOf(AMinimapPainter& OfPainter);
	static FVector RoomCentre(int32 Room) { return FVector(Room * 1200.f, 0.f, 0.f); }

protected:
	virtual UClass* GameModeClass() const override;
	virtual void SetUp() override;
	virtual void TearDown() override;

	void MakeMap(const TArray<FMinimapTestRoom>& Rooms);
	void MakeRooms(int32 Count);
	void Run(EBiome Biome);
	void Run();
	bool WaitForGeometry();
	// Frames as the host runs them: game-thread tasks first, then the world.
	void Frames(int32 Count, float Delta = DeltaSeconds);

	AMinimapPainter* Painter = nullptr;
	UMinimapEventRecorder* Recorder = nullptr;
	ULevelGenMap* Map = nullptr;
	ULevelGenMapIngame* MapView = nullptr;
};
