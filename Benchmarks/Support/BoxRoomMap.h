#pragma once

// The in-game map of the room-lookup benchmarks: 60 box rooms in a 10 x 6 block, each
// overlapping its neighbours by 200 units, so a grid cell lists about four rooms. Each room's six
// walls are cut into Cuts x Cuts squares of two triangles (1: the shipped rooms' 12 triangles;
// 12 x Cuts x Cuts in all). Header only: the benchmarks that include it link the game module.
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace BoxRoomMap
{
	constexpr int32 RoomsX = 10;
	constexpr int32 RoomsY = 6;
	constexpr float RoomSpacing = 1000.f;
	constexpr float RoomSize = 1200.f;
	constexpr float RoomHeight = 400.f;

	// One wall of the box: the square spanned by U and V from Corner, cut into a grid.
	inline void AppendWall(TArray<FVector>& Tris, const FVector& Corner, const FVector& U, const FVector& V, int32 Cuts)
	{
		for (int32 I = 0; I < Cuts; ++I)
		{
			for (int32 J = 0; J < Cuts; ++J)
			{
				const FVector A = Corner + U * ((float)I / Cuts) + V * ((float)J / Cuts);
				const FVector B = A + U / (float)Cuts;
				const FVector C = B + V / (float)Cuts;
				const FVector D = A + V / (float)Cuts;
				Tris.Append({A, B, C, A, C, D});
			}
		}
	}

	inline TArray<FVector> SubdividedBox(const FBox& Box, int32 Cuts)
	{
		const FVector E = Box.Max - Box.Min;
		const FVector X(E.X, 0.f, 0.f), Y(0.f, E.Y, 0.f), Z(0.f, 0.f, E.Z);
		TArray<FVector> Tris;
		AppendWall(Tris, Box.Min, X, Y, Cuts);
		AppendWall(Tris, Box.Min + Z, X, Y, Cuts);
		AppendWall(Tris, Box.Min, X, Z, Cuts);
		AppendWall(Tris, Box.Min + Y, X, Z, Cuts);
		AppendWall(Tris, Box.Min, Y, Z, Cuts);
		AppendWall(Tris, Box.Min + X, Y, Z, Cuts);
		return Tris;
	}

	// Rooms in row-major order: room X + Y * RoomsX has its lowest corner at (X, Y) * RoomSpacing.
	inline ULevelGenMapIngame* MakeMap(int32 Cuts)
	{
		ProcessNewlyLoadedUObjects();
		ULevelGenMapIngame* View = NewObject<ULevelGenMapIngame>(GetTransientPackage());
		View->AddToRoot();
		View->MapData = NewObject<ULevelGenMap>(View);
		for (int32 Y = 0; Y < RoomsY; ++Y)
		{
			for (int32 X = 0; X < RoomsX; ++X)
			{
				const FVector Min(X * RoomSpacing, Y * RoomSpacing, 0.f);
				FLevelGenMapRoomInstance& Room = View->MapData->Rooms.AddDefaulted_GetRef();
				Room.Collision.AABB = FBox(Min, Min + FVector(RoomSize, RoomSize, RoomHeight));
				Room.Collision.Tris = SubdividedBox(Room.Collision.AABB, Cuts);
				View->MapData->MapBounds += Room.Collision.AABB;
			}
		}
		View->RebuildSpatialStructures();
		return View;
	}
}
