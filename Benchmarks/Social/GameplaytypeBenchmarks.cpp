// One poll of the gameplay-type tracker in a world with its audio manager, with counter "allocs"
// (heap allocations a poll): at most 1 µs and none once warm; the timed loop also sets the threat. The threat level alternates between
// a calm and a fighting one, so that every other poll changes the type and the text.
#include "AllocationCounter.h"
#include "SocialBenchmarkWorld.h"
#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Social/SocialGameplaytype.h"
#include "GameFramework/GameMode.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_GameplaytypePoll(benchmark::State& State)
{
	FSocialBenchmarkWorld Scene(TEXT("GameplaytypeBenchmark"));
	UWorld* World = Scene.World;
	UGameInstance* Instance = Scene.Instance;
	AAudioManager* Audio = World->SpawnActor<AAudioManager>();
	USocialGameplaytype* Tracker = NewObject<USocialGameplaytype>(Instance);
	Tracker->AddToRoot();
	const FString Calm = TEXT("ThreatNone");
	const FString Fighting = TEXT("ThreatMedium");
	for (int32 Warm = 0; Warm < 4; ++Warm)
	{
		Audio->SetCurrentThreatLevel(Warm % 2 == 0 ? Fighting : Calm);
		Tracker->PollGameplaytype();
	}
	int64 Allocations = 0;
	int64 Polls = 0;
	int32 Changes = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Audio->SetCurrentThreatLevel(Polls % 2 == 0 ? Fighting : Calm);
		const uint8 Before = Tracker->GetCurrentType();
		Tracker->PollGameplaytype();
		Allocations += AllocationCounter::Stop();
		Changes += Tracker->GetCurrentType() != Before ? 1 : 0;
		++Polls;
	}
	if (Polls > 1 && Changes == 0)
	{
		State.SkipWithError("the audio manager was not read");
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	Tracker->RemoveFromRoot();
}
BENCHMARK(BM_GameplaytypePoll)->Unit(benchmark::kNanosecond);
} // namespace
