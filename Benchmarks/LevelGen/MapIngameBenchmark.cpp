// Room lookups of the in-game map: 60 box rooms in a 10 x 6 block, each overlapping its
// neighbours by 200 units, so a grid cell lists about four rooms. Each room's six walls are cut
// into Subdivisions x Subdivisions squares of two triangles (1: the shipped rooms' 12 triangles).
#include "AllocationCounter.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Math/RandomStream.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 RoomsX = 10;
	constexpr int32 RoomsY = 6;
	constexpr float RoomSpacing = 1000.f;
	constexpr float RoomSize = 1200.f;
	constexpr float RoomHeight = 400.f;

	// One wall of the box: the square spanned by U and V from Corner, cut into a grid.
	void AppendWall(TArray<FVector>& Tris, const FVector& Corner, const FVector& U, const FVector& V, int32 Cuts)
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

	TArray<FVector> SubdividedBox(const FBox& Box, int32 Cuts)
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

	ULevelGenMapIngame* MakeMap(int32 Cuts)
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

	// A walk over the map: points one to two hundred units apart, a few of them above the rooms.
	TArray<FVector> MakeWalk()
	{
		FRandomStream Stream(1234);
		TArray<FVector> Walk;
		FVector At(100.f, 100.f, 100.f);
		for (int32 Step = 0; Step < 1024; ++Step)
		{
			At.X = FMath::Clamp(At.X + Stream.FRandRange(-200.f, 200.f), 1.f, RoomsX * RoomSpacing + 150.f);
			At.Y = FMath::Clamp(At.Y + Stream.FRandRange(-200.f, 200.f), 1.f, RoomsY * RoomSpacing + 150.f);
			At.Z = Stream.FRand() < 0.05f ? RoomHeight + 100.f : 100.f;
			Walk.Add(At);
		}
		return Walk;
	}

	// A player walking: each lookup prefers the room of the previous answer.
	void BM_GetPositionRoomIndex(benchmark::State& State)
	{
		const ULevelGenMapIngame* View = MakeMap((int32)State.range(0));
		const TArray<FVector> Walk = MakeWalk();
		int32 Step = 0;
		int32 Room = -1;
		int64 Allocations = 0;
		int64 Found = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Room = View->GetPositionRoomIndex(Walk[Step], Room);
			Allocations += AllocationCounter::Stop();
			benchmark::DoNotOptimize(Room);
			Found += Room != -1 ? 1 : 0;
			Step = (Step + 1) % Walk.Num();
		}
		State.counters["allocations"] = static_cast<double>(Allocations);
		State.counters["found"] = benchmark::Counter(static_cast<double>(Found), benchmark::Counter::kAvgIterations);
		State.counters["triangles_a_room"] = static_cast<double>(View->MapData->Rooms[0].Collision.Tris.Num() / 3);
	}
	BENCHMARK(BM_GetPositionRoomIndex)->Arg(1)->Arg(4)->Unit(benchmark::kNanosecond);

	// The same walk with no preferred room: every lookup tests the cell's rooms in order.
	void BM_GetPositionRoomIndexUnpreferred(benchmark::State& State)
	{
		const ULevelGenMapIngame* View = MakeMap((int32)State.range(0));
		const TArray<FVector> Walk = MakeWalk();
		int32 Step = 0;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(View->GetPositionRoomIndex(Walk[Step], -1));
			Step = (Step + 1) % Walk.Num();
		}
	}
	BENCHMARK(BM_GetPositionRoomIndexUnpreferred)->Arg(1)->Arg(4)->Unit(benchmark::kNanosecond);

	void BM_RebuildRoomBoundsTree(benchmark::State& State)
	{
		ULevelGenMapIngame* View = MakeMap((int32)State.range(0));
		for (auto _ : State)
		{
			View->RebuildSpatialStructures();
			benchmark::DoNotOptimize(View->GetBoundsTree().Cells.Num());
		}
	}
	BENCHMARK(BM_RebuildRoomBoundsTree)->Arg(4)->Unit(benchmark::kMicrosecond);
}
