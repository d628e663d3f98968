// BM_JudgePlatformsTick: the Judge's platform generator with 60 active platforms (30 normal, 30
// decorating) over its arena and 2 players, one standing on a platform: an iteration is one tick
// of the generator (its actor-to-entry map, the two players' ground sweeps, the first player's
// target cell, every platform's speed and boosts). Generation is off, so the set stays the same.
// The collision queries are counted. Budget: 50 us a tick.
#include "CoreMinimal.h"
#include "BenchmarkProject.h"
#include "EnemyBenchmarkTypes.h"
#include "Engine/World.h"
#include "Engine/WorldCollisionStats.h"
#include "Game/Components/JudgeBossPlatformComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameStateBase.h"
#include "UObject/GarbageCollection.h"

#include <benchmark/benchmark.h>

static void BM_JudgePlatformsTick(benchmark::State& State)
{
	FBenchmarkProject Project;
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("JudgePlatformBenchmark"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	World->SetGameState(World->SpawnActor<AGameStateBase>());
	AActor* Arena = World->SpawnActor<AActor>();
	UJudgeBossPlatformComponent* Generator = NewObject<UJudgeBossPlatformComponent>(Arena);
	Arena->SetRootComponent(Generator);
	Generator->RegisterComponent();
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	for (int32 Index = 0; Index < 60; ++Index)
	{
		Generator->AddPlatformToPool(World->SpawnActor<AJudgeBenchmarkPlatform>(AJudgeBenchmarkPlatform::StaticClass(), FTransform(), Params));
	}
	// The grid's origin is set by a tick, as spawns run inside one.
	Generator->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	// Two rows of 30 cells along the arena.
	for (int32 Index = 0; Index < 60; ++Index)
	{
		Generator->SpawnPlatform(Index >= 30, FIntVector(1 + Index % 26, Index / 26 - 1, 0));
	}
	const float G = Generator->PlatformsGridSize;
	// Over the decorating platform of cell (5, 0), whose centre is at (5.5 G, 0) in the world.
	const FVector OnPlatform(5.5f * G, 0.f, Generator->PlatformsSpawnZ + 200.f);
	World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FTransform(OnPlatform), Params);
	World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FTransform(FVector(12.5f * G, 2.f * G, 500.f)), Params);
	for (int32 Warm = 0; Warm < 10; ++Warm)
	{
		Generator->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
	}
	int32 Standing = 0;
	for (const FJudgeBossPlatformData& Entry : Generator->GetActivePlatforms())
	{
		Standing += Entry.bPlayerOnPlatform ? 1 : 0;
	}
	if (Standing != 1)
	{
		State.SkipWithError("the first player should stand on one platform");
	}
	uint64 Queries = 0;
	int64 Ticks = 0;
	for (auto _ : State)
	{
		const uint64 Before = GetWorldCollisionQueryCount();
		Generator->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
		Queries += GetWorldCollisionQueryCount() - Before;
		++Ticks;
	}
	State.counters["active"] = Generator->GetActivePlatforms().Num();
	State.counters["queries_per_tick"] = static_cast<double>(Queries) / FMath::Max<int64>(Ticks, 1);
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_JudgePlatformsTick)->Unit(benchmark::kMicrosecond);
