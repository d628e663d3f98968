#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/GridGen/GridGenGeneratorSettings.h"

// The boundary between two cells: Axis 1 lies between (X - 1, Y) and (X, Y), Axis 0 between
// (X, Y - 1) and (X, Y).
struct FGridGenDoorKey
{
	int32 Axis = 0;
	int32 X = 0;
	int32 Y = 0;

	bool operator==(const FGridGenDoorKey& Other) const { return Axis == Other.Axis && X == Other.X && Y == Other.Y; }
	friend uint32 GetTypeHash(const FGridGenDoorKey& Key) { return HashCombine(HashCombine(GetTypeHash(Key.X), GetTypeHash(Key.Y)), GetTypeHash(Key.Axis)); }
};

/**
 * The working data of one grid generation: placed rooms, the cell and door tables, the open doors
 * and each room's route data. Owned by one GenerateLevel call and freed with it; every draw comes
 * from the stream it is given, in the order the rules name.
 */
class FGridGenLayout
{
public:
	FGridGenLayout(const FGridGenGeneratorSettings& InSettings, const FRandomStream& InRnd);

	// Runs every step; false (and Error set) when no layout can be made.
	bool Generate(FString& OutError);
	void Output(TArray<FTransform>& OutFloors, TArray<FTransform>& OutWallX, TArray<FTransform>& OutWallY) const;

	// The widest layout the settings can ask for, in cells: the large rooms' placement square
	// plus their largest extent, widened by the filler border on every side.
	static int64 MaxCellsFor(const FGridGenGeneratorSettings& Settings);

	// Set when the end rooms had to settle for the farthest pair drawn.
	bool bEndRoomsTooClose = false;

private:
	struct FRouteData
	{
		float RouteWeight = 0.f;
		bool bOnRoute = false;
	};

	struct FRoom
	{
		TArray<FIntPoint> Cells;
		TArray<FGridGenDoorKey> DoorKeys;
		FIntPoint Centre = FIntPoint(0, 0);
		TOptional<FRouteData> Route;
		bool bPlaced = false;
	};

	struct FDoorSlots
	{
		int32 First = INDEX_NONE;
		int32 Second = INDEX_NONE;
	};

	struct FPath
	{
		TArray<int32> Rooms;
		TArray<FGridGenDoorKey> Doors;
	};

	static void MakeRectangle(int32 Width, int32 Height, FRoom& Out);
	void MakeBlob(int32 CellCount, FRoom& Out) const;
	void Place(const FRoom& Shape, const FIntPoint& Offset);
	void Remove(int32 RoomIndex);
	void UpdateBounds();

	void PlaceBigRooms();
	void ChooseEndRooms();
	void PlaceFiller();
	FPath SearchRoute();
	bool Passes(int32 RoomIndex);
	FRouteData& GetRouteData(int32 RoomIndex);
	void Prune();
	void OpenSharedDoors();

	int32 RoomAt(const FIntPoint& Cell) const;
	int32 Draw(int32 Count) const;

	FGridGenGeneratorSettings Settings;
	FRandomStream Rnd;

	// Every room ever made, by index; the placed list holds the indices still placed, in order.
	TArray<FRoom> Rooms;
	TArray<int32> Placed;
	TMap<FIntPoint, int32> CellRooms;
	TMap<FGridGenDoorKey, FDoorSlots> Doors;
	TSet<FGridGenDoorKey> OpenDoors;
	// Empty bounds (min above max) until the first placement.
	FIntPoint BoundsMin = FIntPoint(MAX_int32, MAX_int32);
	FIntPoint BoundsMax = FIntPoint(MIN_int32, MIN_int32);
	int32 StartRoom = INDEX_NONE;
	int32 EndRoom = INDEX_NONE;
};
