// A frame of the placed pedestals' ticks: 20 pedestals with known states, one reward owed and
// the local player 1000 units away, so that every pedestal weighs the reward and measures the
// distance each frame without spawning it. Budget: at most 20 µs a frame.
#include "CommunityBenchmarkTypes.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialPedestal.h"
#include "SocialBenchmarkWorld.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int32 PedestalCount = 20;

void BM_PedestalTick(benchmark::State& State)
{
	FSocialBenchmarkWorld Scene(TEXT("PedestalBenchmark"));
	UWorld* World = Scene.World;
	ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
	Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
	Controller->Possess(World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator));
	UCommunityBenchmarkPedestals* Pedestals = NewObject<UCommunityBenchmarkPedestals>(Scene.Instance);
	Pedestals->AddToRoot();
	FSocialPedestalState States;
	States.Pedestals = USocialConfig::GetPedestalArchetypes(10000);
	Pedestals->OnRecievedNewStates(States);
	Pedestals->Owe({0, 0, false});
	TArray<ASocialPedestal*> Placed;
	for (int32 Index = 0; Index < PedestalCount; ++Index)
	{
		ASocialPedestal* Pedestal = World->SpawnActor<ASocialPedestal>(FVector(1000.f + Index * 10.f, 0.f, 200.f), FRotator::ZeroRotator);
		Pedestal->PedestalIndex = Index % 3;
		Pedestal->PedestalManager = Pedestals;
		Placed.Add(Pedestal);
	}
	for (auto _ : State)
	{
		for (ASocialPedestal* Pedestal : Placed)
		{
			Pedestal->Tick(1.f / 60.f);
		}
	}
	for (const ASocialPedestal* Pedestal : Placed)
	{
		if (Pedestal->SpawnedRewardCollectible != nullptr)
		{
			State.SkipWithError("a reward spawned out of reach");
		}
	}
	Pedestals->RemoveFromRoot();
}
BENCHMARK(BM_PedestalTick)->Unit(benchmark::kMicrosecond);
} // namespace
