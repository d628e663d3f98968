// The room of a projectile, which has no room of its own and takes its owners':
// - BM_GetRoomIndexOwnerChain: a projectile three owners deep (the last one inside a room) over
//   60 rooms: at most 2 µs a call, no allocation ("allocations" counts the timed calls').
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "Game/Biomes/BiomeManager.h"

#include "BoxRoomMap.h"
#include "AimWorld.h"
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	void BM_GetRoomIndexOwnerChain(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		ULevelGenMapIngame* Map = BoxRoomMap::MakeMap(1);
		ACorvainGameState* GameState = Scene.World->SpawnActor<ACorvainGameState>();
		GameState->GetBiomeManager()->SetCurrentBiomeMap(Map, nullptr);
		// Above every room: only the character, in room 25, has a place of its own.
		const FVector Above(5500.f, 2500.f, 2000.f);
		Scene.Character->SetActorLocation(FVector(5500.f, 2500.f, 200.f));
		AActor* Owner = Scene.Character;
		for (int32 Link = 0; Link < 3; ++Link)
		{
			FActorSpawnParameters Params;
			Params.Owner = Owner;
			Owner = Scene.World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Above), Params);
			USceneComponent* Root = NewObject<USceneComponent>(Owner);
			Owner->SetRootComponent(Root);
			Root->RegisterComponent();
			Owner->SetActorLocation(Above);
		}
		const AActor* Projectile = Owner;
		int64 Allocations = 0;
		int32 Room = -1;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Room = UCorvainHelperLibrary::GetRoomIndex(Projectile, -1);
			Allocations += AllocationCounter::Stop();
			benchmark::DoNotOptimize(Room);
		}
		State.counters["allocations"] = static_cast<double>(Allocations);
		State.counters["room"] = static_cast<double>(Room);
		GameState->GetBiomeManager()->SetCurrentBiomeMap(nullptr, nullptr);
		Map->RemoveFromRoot();
	}
	BENCHMARK(BM_GetRoomIndexOwnerChain)->Unit(benchmark::kMicrosecond);
}
