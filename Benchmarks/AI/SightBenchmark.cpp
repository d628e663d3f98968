// The AI test world's floor with 200 one-metre boxes, 100 perceiving agents in a grid over it and
// two players: one perception update a frame (ageing, sight, handing stimuli to the listeners),
// with the sight's default trace budget and with one trace for every pair each frame.
#include "CoreMinimal.h"
#include "AITestWorld.h"
#include "AllocationCounter.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Perception/AIPerceptionSystem.h"
#include "Perception/AISense_Sight.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;

	struct FSightLevel
	{
		UWorld* World = nullptr;
		UAIPerceptionSystem* Perception = nullptr;
		UAISense_Sight* Sight = nullptr;

		FSightLevel()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/"));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("SightBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			AITestWorld::SpawnBox(World, FVector(0.f, 0.f, -10.f), FVector(2000.f, 2000.f, 10.f));
			AITestWorld::SpawnBoxes(World, 200, 4321);
			for (int32 Row = 0; Row < 10; ++Row)
			{
				for (int32 Column = 0; Column < 10; ++Column)
				{
					AITestWorld::SpawnAgent(World, FVector(-1750.f + 350.f * Column, -1750.f + 350.f * Row, 50.f), FRotator(0.f, 36.f * (Row + Column), 0.f));
				}
			}
			AITestWorld::SpawnPlayer(World, FVector(-500.f, 1000.f, 200.f));
			AITestWorld::SpawnPlayer(World, FVector(800.f, -1200.f, 200.f));
			for (int32 Frame = 0; Frame < 30; ++Frame)
			{
				World->Tick(LEVELTICK_All, FrameSeconds);
			}
			Perception = UAIPerceptionSystem::GetCurrent(World);
			Sight = Cast<UAISense_Sight>(Perception->GetSense(FAISenseID::FromSenseClass(UAISense_Sight::StaticClass())));
		}
	};

	FSightLevel& Level()
	{
		static FSightLevel Instance;
		return Instance;
	}

	void BM_SightUpdate(benchmark::State& State)
	{
		FSightLevel& L = Level();
		L.Sight->MaxTracesPerTick = (int32)State.range(0);
		// Warm-up: every pair checked at least once, the listeners' records made.
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			L.Perception->Update(FrameSeconds);
		}
		int64 Traces = 0;
		int64 Frames = 0;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			L.Perception->Update(FrameSeconds);
			Traces += L.Sight->GetTracesLastUpdate();
			++Frames;
		}
		State.counters["allocations"] = (double)AllocationCounter::Stop();
		State.counters["pairs"] = L.Sight->GetNumQueries();
		State.counters["traces/frame"] = Frames > 0 ? (double)Traces / Frames : 0.0;
	}
	BENCHMARK(BM_SightUpdate)->Arg(6)->Arg(1000)->Unit(benchmark::kMicrosecond);
}
