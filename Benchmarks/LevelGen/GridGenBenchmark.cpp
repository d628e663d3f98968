#include "Game/LevelGen/GridGen/GridGenLevelGenActor.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

// One grid level a designer would ask for: ten large rooms in a 12-cell square, a filler border
// of 3 and four routes; the whole call, allocation of its working data included.
static void BM_GridGen(benchmark::State& State)
{
	FGridGenGeneratorSettings Settings;
	Settings.room_weight_min = 0.2f;
	Settings.room_weight_pow = 2.f;
	Settings.big_room_count = 10;
	Settings.big_room_placement_size = 12;
	Settings.random_shaped_room_percent = 0.5f;
	Settings.remove_doors_percent = 0.25f;
	Settings.map_room_border_size = 3;
	Settings.total_start_end_times = 4;
	AGridGenLevelGenActor* Generator = GetMutableDefault<AGridGenLevelGenActor>();
	TArray<FTransform> Floors;
	TArray<FTransform> WallX;
	TArray<FTransform> WallY;
	// Seeds whose end rooms lie far enough apart at once (the others log a warning).
	static const int32 Seeds[] = {1, 5, 6, 8, 10, 11, 12, 14, 15, 16, 17, 18, 22, 25, 27, 28};
	int32 Next = 0;
	for (auto _ : State)
	{
		Generator->GenerateLevel(FRandomStream(Seeds[Next++ % 16]), Settings, Floors, WallX, WallY);
		benchmark::DoNotOptimize(Floors.GetData());
	}
	State.counters["floors"] = (double)Floors.Num();
}
BENCHMARK(BM_GridGen)->Unit(benchmark::kMicrosecond);
