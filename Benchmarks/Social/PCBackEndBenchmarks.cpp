// The desktop back-end's frame while connected and the presence unchanged (the hub's frame, then
// the presence check), in a world whose biome runs, with counter "allocs" (heap allocations a
// frame): at most 5 µs and none once the presence text is built.
#include "AllocationCounter.h"
#include "SocialBenchmarkWorld.h"
#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "GameFramework/GameMode.h"
#include "PCBackEndBenchmarkTypes.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_PCBackEndTick(benchmark::State& State)
{
	FSocialBenchmarkWorld Scene(TEXT("PCBackEndBenchmark"));
	UWorld* World = Scene.World;
	UGameInstance* Instance = Scene.Instance;
	ACorvainGameState* GameState = Scene.GameState;
	// A biome runs, and its config is loaded as the game's content has it (the presence's tower
	// test asks for the restart biome's).
	UBiomeManager* Biomes = GameState->GetBiomeManager();
	UBiomeConfig* Config = NewObject<UBiomeConfig>(World);
	Config->Biome = EBiome::AlienForest;
	Biomes->SetRestartBiome(Config->Biome);
	Biomes->SetCurrentBiome(Config->Biome);
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	UPCBackEndBenchmarkManager* Manager = NewObject<UPCBackEndBenchmarkManager>(Instance);
	Manager->AddToRoot();
	Manager->SetConnected();
	// The first frame builds the text; the world's clock stands still, so it stays as built.
	Manager->Tick(0.0f);
	const FString Built = Manager->GetPresenceText();
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Manager->Tick(0.0f);
		Allocations += AllocationCounter::Stop();
	}
	if (Built.IsEmpty() || Manager->GetPresenceText() != Built)
	{
		State.SkipWithError("the presence text was not built once and kept");
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	Manager->RemoveFromRoot();
}
BENCHMARK(BM_PCBackEndTick)->Unit(benchmark::kNanosecond);
}
