#include "ShippedRoomInfos.h"
#include "Async/GameThreadTasks.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudRecipeLevelGenActor.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/Script.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <time.h>
#include <vector>

// The live generation's hand-over: the recipe's 40-room map made on a pool worker while the game
// thread runs frames, one generator slice per frame. What a frame costs the game thread is its
// wait for the generator's slice; what the protocol costs is the rest.
namespace
{
	constexpr int32 HandOverRooms = 40;
	// Thread CPU of the generator's phases, summed on the worker while it holds its turn.
	std::atomic<int64> GeneratorNanoseconds = 0;

	int64 ThreadNanoseconds()
	{
		timespec Now;
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
		return (int64)Now.tv_sec * 1000000000 + Now.tv_nsec;
	}

	// The recipe's phases, each timed in the worker's own CPU time.
	void TimePhases()
	{
		ARadudRecipeLevelGenActor::InstallRecipe();
		UClass* Class = ARadudRecipeLevelGenActor::StaticClass();
		for (const TCHAR* Phase : {TEXT("GenerateLevelLayout"), TEXT("GenerateLevelLayoutPhase2"), TEXT("GenerateLevelLayoutPhaseLocators")})
		{
			UClass::FScriptOverride Recipe = *Class->FindScriptOverride(Phase);
			Class->SetScriptOverride(Phase, [Recipe](UObject* Self, void* Params) {
				const int64 Start = ThreadNanoseconds();
				Recipe(Self, Params);
				GeneratorNanoseconds += ThreadNanoseconds() - Start;
			});
		}
	}

	ARadudRecipeLevelGenActor* MakeRecipeGenerator()
	{
		static ARadudRecipeLevelGenActor* Generator = nullptr;
		if (Generator == nullptr)
		{
			FPaths::SetProjectContentDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/")));
			Generator = NewObject<ARadudRecipeLevelGenActor>(GetTransientPackage());
			Generator->AddToRoot();
			Generator->TargetRooms = HandOverRooms;
			Generator->CreateRoomInfos(LoadShippedRoomInfos());
		}
		return Generator;
	}

	double Percentile(std::vector<double> Values, double Fraction)
	{
		if (Values.empty())
		{
			return 0.0;
		}
		std::sort(Values.begin(), Values.end());
		return Values[std::min(Values.size() - 1, (size_t)(Fraction * (double)(Values.size() - 1) + 0.5))];
	}

	// One iteration: a kick-off (which waits for the first slice), then frames until the pass
	// returned and its completion ran. Counters: the generator's CPU per map, each frame's wait
	// (worst and p99), the frames to completion and the rooms made. The argument is the slice in
	// microseconds: the game's 4 ms, and a short one that spreads the pass over many frames.
	void BM_LiveGenerationHandOver(benchmark::State& State)
	{
		TimePhases();
		ARadudRecipeLevelGenActor* Generator = MakeRecipeGenerator();
		Generator->GeneratorUpdateTimeslice = (float)State.range(0) * 1e-6f;
		std::vector<double> Waits;
		int64 Frames = 0;
		int64 Rooms = 0;
		int64 Nanoseconds = 0;
		int32 Seed = 0;
		for (auto _ : State)
		{
			GeneratorNanoseconds = 0;
			Generator->SetRandomSeed(++Seed);
			Generator->KickoffOfflineGeneration();
			while (!Generator->IsFinished())
			{
				const double Start = FPlatformTime::Seconds();
				Generator->Tick(1.f / 60.f);
				Waits.push_back(FPlatformTime::Seconds() - Start);
				FGameThreadTasks::Pump();
				++Frames;
			}
			Nanoseconds += GeneratorNanoseconds.load();
			Rooms += Generator->FinishedMap->MapData->Rooms.Num();
			State.PauseTiming();
			Generator->FinishedMap->MapData->MarkAsGarbage();
			CollectGarbage(RF_NoFlags);
			State.ResumeTiming();
		}
		const double Maps = (double)State.iterations();
		State.counters["generator_cpu_ms"] = (double)Nanoseconds * 1e-6 / Maps;
		State.counters["frame_wait_max_ms"] = Percentile(Waits, 1.0) * 1e3;
		State.counters["frame_wait_p99_ms"] = Percentile(Waits, 0.99) * 1e3;
		State.counters["frames_to_completion"] = (double)Frames / Maps;
		State.counters["rooms_per_map"] = (double)Rooms / Maps;
		Generator->GeneratorUpdateTimeslice = 0.004f;
		ARadudRecipeLevelGenActor::InstallRecipe();
	}
	BENCHMARK(BM_LiveGenerationHandOver)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(4000)->Arg(100);

	// What one turn costs beyond the generator's own work: a layout of nothing but yield points
	// with a slice of nothing, so each game-thread tick hands over and gets the turn straight
	// back.
	void BM_GeneratorTurnOverhead(benchmark::State& State)
	{
		constexpr int32 Turns = 2000;
		ARadudRecipeLevelGenActor* Generator = MakeRecipeGenerator();
		UClass* Class = ARadudRecipeLevelGenActor::StaticClass();
		Class->SetScriptOverride(TEXT("GenerateLevelLayout"), [](UObject* Self, void*) {
			ARadudRecipeLevelGenActor* Actor = static_cast<ARadudRecipeLevelGenActor*>(Self);
			for (int32 Turn = 0; Turn < Turns; ++Turn)
			{
				Actor->ConsiderYieldToGameThread();
			}
		});
		Generator->GeneratorUpdateTimeslice = 0.f;
		int64 Ticks = 0;
		double Seconds = 0.0;
		for (auto _ : State)
		{
			const double Start = FPlatformTime::Seconds();
			Generator->KickoffOfflineGeneration();
			while (!Generator->HasGenerationRunReturned())
			{
				Generator->Tick(0.f);
				++Ticks;
			}
			Seconds += FPlatformTime::Seconds() - Start;
			FGameThreadTasks::Pump();
		}
		Generator->GeneratorUpdateTimeslice = 0.004f;
		ARadudRecipeLevelGenActor::InstallRecipe();
		State.counters["turn_us"] = Ticks > 0 ? Seconds * 1e6 / (double)Ticks : 0.0;
	}
	BENCHMARK(BM_GeneratorTurnOverhead)->Unit(benchmark::kMillisecond);
}
