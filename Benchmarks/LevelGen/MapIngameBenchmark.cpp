// Room lookups of the in-game map of box rooms (BoxRoomMap.h), with 12 (1 cut) and 192 (4 cuts)
// triangles a room.
#include "AllocationCounter.h"
#include "BoxRoomMap.h"
#include "Math/RandomStream.h"

#include <benchmark/benchmark.h>

namespace
{
	using namespace BoxRoomMap;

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
