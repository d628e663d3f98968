// The co-op machine's frame on a host in Online with a partner and a match that lists both: the
// match's players are compared with the game's and nothing is asked. At most 10 us and no
// allocation. Counter "allocs": heap allocations a frame.
#include "AllocationCounter.h"
#include "Game/Player/CorvainPlayerState.h"
#include "MultiplayerStateBenchmarkTypes.h"
#include "SocialBenchmarkWorld.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_MultiplayerStateOnlineTick(benchmark::State& State)
{
	FSocialBenchmarkWorld Scene(TEXT("MultiplayerStateBenchmark"));
	UMultiplayerStateBenchmarkManager* Manager = NewObject<UMultiplayerStateBenchmarkManager>(Scene.Instance);
	Manager->AddToRoot();
	Manager->RegisterMultiplayerStateHandlers();
	TArray<FUniqueNetIdPtr> Players;
	for (const TCHAR* Name : {TEXT("Host"), TEXT("Partner")})
	{
		ACorvainPlayerState* Player = Scene.World->SpawnActor<ACorvainPlayerState>();
		Player->SetPlayerName(Name);
		Player->SetUniqueId(FUniqueNetIdRepl(MakeShared<const FUniqueNetId>(Name, FName(TEXT("Steam")))));
		Scene.GameState->PlayerArray.AddUnique(Player);
		Players.Add(Player->GetUniqueId().GetUniqueNetId());
	}
	Manager->SetActiveMatch(TEXT("DummyMatchId"), Players);
	Manager->GoOnline();
	// The first frame sizes the kept list of current players.
	Manager->TickMultiplayerState(1.f / 60.f);
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Manager->TickMultiplayerState(1.f / 60.f);
		Allocations += AllocationCounter::Stop();
	}
	if (Manager->GetMultiplayerState() != ESocialMultiplayerState::Online || Manager->GetNumPendingTasks() != 0)
	{
		State.SkipWithError("the frame left Online or asked the service");
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	Manager->RemoveFromRoot();
}
BENCHMARK(BM_MultiplayerStateOnlineTick)->Unit(benchmark::kMicrosecond);
}
