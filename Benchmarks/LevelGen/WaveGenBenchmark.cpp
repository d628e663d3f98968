/*
 * Times two stages of a wave-function-collapse level actor: rebuilding its propagators alone, and
 * generating whole levels. Each benchmark loads its own world from a map text file, finds the
 * level actor in it, prepares the pattern data once outside the timed loop, then repeats the
 * measured call. Counters are read from the level before its world is destroyed.
 */
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelGen/WaveGen/WaveGenBlock.h"
#include "Game/LevelGen/WaveGen/WaveGenLevel.h"
#include "Game/LevelGen/WaveGen/WaveGenSample.h"
#include "Math/RandomStream.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Private/MapFileLoader.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

// The wave-function-collapse tool on the test map's samples: the propagator of about 500
// patterns, and whole levels of 7x7x7 and 24x24x8 solved from the test map.
namespace
{
	UWorld* LoadTestMap()
	{
		// Set first, because the map's path below is built from the content directory.
		FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), UTF8_TO_TCHAR(QUILLARK_SOURCE_DIR)));
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("WaveGenBench"));
		FString Text;
		FFileHelper::LoadFileToString(Text, *(FPaths::ProjectContentDir() / TEXT("Maps/WaveGen_Test.ini")));
		FMapFileLoader::LoadTextIntoWorld(World, Text, TEXT("WaveGen_Test.ini"));
		return World;
	}

	AWaveGenLevel* FindLevel(UWorld* World)
	{
		TActorIterator<AWaveGenLevel> It(World);
		return It ? *It : nullptr;
	}

	void Finish(UWorld* World)
	{
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}
}

static void BM_ComputePropagators(benchmark::State& State)
{
	UWorld* World = LoadTestMap();
	AWaveGenLevel* Level = FindLevel(World);
	Level->PatternSize = 3;
	// A second sample of random blocks: its windows, mirrored and turned, make the patterns.
	AWaveGenSample* Sample = World->SpawnActor<AWaveGenSample>(AWaveGenSample::StaticClass(), FTransform(FVector(0.f, 5000.f, 0.f)));
	Sample->GridDimensions = FIntVector(8, 8, 4);
	Sample->AugmentWithXMirrorings = true;
	UClass* BlockClass = LoadClass<AActor>(nullptr, TEXT("/Game/LevelGen/WaveGen/BP_Block_Wall.BP_Block_Wall_C"));
	// The fixed seed gives the same blocks and ids on every run, so timings stay comparable.
	const FRandomStream Rnd(3);
	for (int32 Z = 0; Z < 4; ++Z)
	{
		for (int32 Y = 0; Y < 8; ++Y)
		{
			for (int32 X = 0; X < 8; ++X)
			{
				if (Rnd.FRand() < 0.5f)
				{
					// Cells are 100 units wide and blocks sit at their centres, shifted by the
					// sample's Y of 5000: cell (7, 7, 3) lands at (750, 5750, 350).
					AActor* Block = World->SpawnActor<AActor>(BlockClass, FTransform(FVector(50.f + 100.f * X, 5050.f + 100.f * Y, 50.f + 100.f * Z)));
					Block->FindComponentByClass<UWaveGenBlock>()->Id = Rnd.RandHelper(3);
				}
			}
		}
	}
	Level->generatePatternData();
	for (auto _ : State)
	{
		Level->computePropagators();
	}
	State.counters["patterns"] = (double)Level->PatternCount;
	Finish(World);
}
BENCHMARK(BM_ComputePropagators)->Unit(benchmark::kMillisecond);

static void BM_WaveGenGenerate(benchmark::State& State)
{
	UWorld* World = LoadTestMap();
	AWaveGenLevel* Level = FindLevel(World);
	Level->GridDimensions = FIntVector((int32)State.range(0), (int32)State.range(1), (int32)State.range(2));
	Level->generatePatternData();
	int32 Seed = 0;
	for (auto _ : State)
	{
		// Seeds cycle through 0 to 7, so the ninth iteration solves seed 0 again and the mean
		// covers up to eight different levels.
		Level->RandomSeed = Seed++ % 8;
		Level->generateLevel();
	}
	// These are plain counters, reported as read after the loop and not divided by the iterations.
	State.counters["sweeps"] = (double)Level->GetSweepCount();
	State.counters["draws"] = (double)Level->GetDrawCount();
	State.counters["collapsed"] = (double)Level->CountCollapsedCells();
	Finish(World);
}
BENCHMARK(BM_WaveGenGenerate)->Args({7, 7, 7})->Args({24, 24, 8})->Unit(benchmark::kMillisecond);
