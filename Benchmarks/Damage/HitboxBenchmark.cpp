// BM_HitboxFrame: one frame of 100 attackers' hitbox managers, each with two running requests
// of two claw spheres each (no cooldown: every frame tests every sphere) and the critical-dash
// probe of its requests; the attackers stand 100 apart, so each claw overlaps a neighbour, which
// a claw made for players does not hurt. An attacker's capsule blocks the probe's channel, so
// each probe is a hit at its start (counter "dash" 100: every attacker). At most 300 us; counter
// "allocs" (heap allocations a frame) must read 0, "overlaps" is the spheres' overlaps a frame.
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "BenchmarkProject.h"
#include "Components/SphereComponent.h"
#include "DamageBenchmarkTypes.h"
#include "Engine/World.h"
#include "Game/Components/HitboxManagerComponent.h"
#include "UObject/GarbageCollection.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
	constexpr float HitboxFrame = 1.f / 60.f;

	struct FHitboxScene
	{
		FHitboxScene()
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("HitboxBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			for (int32 Index = 0; Index < 100; ++Index)
			{
				const FVector At(100.f * (Index % 10), 300.f * (Index / 10), 100.f);
				ADamageBenchAttacker* Attacker = World->SpawnActor<ADamageBenchAttacker>(At, FRotator::ZeroRotator);
				UHitboxManagerComponent* Hitboxes = Attacker->GetHitboxManagerComponent();
				Hitboxes->AddAttackRequest(ADamageBenchAttacker::AttackA, Attacker, nullptr);
				Hitboxes->AddAttackRequest(ADamageBenchAttacker::AttackB, Attacker, nullptr);
				Attackers.Add(Attacker);
			}
		}

		~FHitboxScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void Tick() const
		{
			for (const ADamageBenchAttacker* Attacker : Attackers)
			{
				Attacker->GetHitboxManagerComponent()->TickComponent(HitboxFrame, LEVELTICK_All, nullptr);
			}
		}

		int32 CountOverlaps() const
		{
			int32 Count = 0;
			for (const ADamageBenchAttacker* Attacker : Attackers)
			{
				for (const USphereComponent* Claw : Attacker->Claws)
				{
					Count += Claw->GetOverlapInfos().Num();
				}
			}
			return Count;
		}

		std::unique_ptr<FBenchmarkProject> Project = std::make_unique<FBenchmarkProject>();
		UWorld* World = nullptr;
		TArray<ADamageBenchAttacker*> Attackers;
	};
}

static void BM_HitboxFrame(benchmark::State& State)
{
	FHitboxScene Scene;
	// The requests' first tick starts them; the first passes grow the scratch arrays.
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		Scene.Tick();
	}
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Scene.Tick();
		Allocations += AllocationCounter::Stop();
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	State.counters["overlaps"] = static_cast<double>(Scene.CountOverlaps());
	State.counters["requests"] = static_cast<double>(Scene.Attackers.Num() * 2);
	int32 Dash = 0;
	for (const ADamageBenchAttacker* Attacker : Scene.Attackers)
	{
		Dash += Attacker->GetHitboxManagerComponent()->IsCriticalDashAvailable() ? 1 : 0;
	}
	State.counters["dash"] = Dash;
}
BENCHMARK(BM_HitboxFrame)->Unit(benchmark::kMicrosecond);
