// The social gates a frame asks (ShouldAllowNotifications, with CanShowMessages inside) in a world
// whose biome runs and where nothing holds messages back, with counter "allocs" (heap
// allocations a query pair): at most 1 µs and none. And a server configuration document of 200
// tweakables taken and written: at most 1 ms.
#include "AllocationCounter.h"
#include "SocialBenchmarkWorld.h"
#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/CorvainSocialServerConfig.h"
#include "GameFramework/GameMode.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNTweakable.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// The manager reaches its world through its game instance, as in the game.
struct FGateScene : FSocialBenchmarkWorld
{
	FGateScene()
		: FSocialBenchmarkWorld(TEXT("SocialGateBenchmark"))
	{
		GameState->GetBiomeManager()->SetCurrentBiomeState(EBiomeState::Running);
		Manager = NewObject<UCorvainSocialManager>(Instance);
		Manager->AddToRoot();
	}

	~FGateScene()
	{
		Manager->RemoveFromRoot();
	}

	UCorvainSocialManager* Manager = nullptr;
};

void BM_SocialGates(benchmark::State& State)
{
	FGateScene Scene;
	if (!Scene.Manager->ShouldAllowNotifications())
	{
		State.SkipWithError("the scene holds notifications back");
		return;
	}
	int64 Allocations = 0;
	bool bAllowed = true;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		// CanShowMessages runs whole inside, as the sixth of the notification tests.
		bAllowed &= Scene.Manager->ShouldAllowNotifications();
		Allocations += AllocationCounter::Stop();
	}
	benchmark::DoNotOptimize(bAllowed);
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SocialGates)->Unit(benchmark::kNanosecond);

void BM_ServerConfigApply(benchmark::State& State)
{
	constexpr int32 Count = 200;
	static std::vector<std::unique_ptr<TZRNTweakable<float>>> Tweakables;
	FString Members;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const FString Name = FString::Printf(TEXT("bench__server_config__%d"), Index);
		if (static_cast<int32>(Tweakables.size()) < Count)
		{
			Tweakables.push_back(std::make_unique<TZRNTweakable<float>>(*Name, 0.0f, true, -1000.0f, 1000.0f));
		}
		Members += FString::Printf(TEXT("%s\"%s\": %d.5"), Index > 0 ? TEXT(", ") : TEXT(""), *Name, Index);
	}
	const FString Document = FString::Printf(TEXT("{\"Version\": 4, \"Tweakables\": {%s}}"), *Members);
	UCorvainSocialServerConfig* Config = NewObject<UCorvainSocialServerConfig>(GetTransientPackage());
	Config->AddToRoot();
	for (auto _ : State)
	{
		Config->ReceiveServerConfig(Document);
	}
	if (Tweakables.back()->Get() != 199.5f)
	{
		State.SkipWithError("the document was not applied");
	}
	State.SetBytesProcessed(State.iterations() * Document.Len());
	Config->RemoveFromRoot();
}
BENCHMARK(BM_ServerConfigApply)->Unit(benchmark::kMicrosecond);
}
