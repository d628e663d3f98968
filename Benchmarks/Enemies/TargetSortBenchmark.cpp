// The enemy perception's target order under the default Advanced scheme: BM_TargetSortAdvanced
// arranges 10 candidates while 200 registered enemies are aggroed on them (20 each), the current
// target held long enough for a switch by distance, so every comparison that the shared tests
// leave open runs the whole switch decision. Budget: 20 us a sort.
#include "CoreMinimal.h"
#include "EnemyBenchmarkTypes.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "GameFramework/GameStateBase.h"
#include "Math/RandomStream.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNTweakableRegistry.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FTargetSortScene
	{
		FTargetSortScene(int32 NumCandidates, int32 NumEnemies)
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("TargetSortBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			World->SetGameState(World->SpawnActor<AGameStateBase>());
			World->SpawnActor<AEnemyManager>();
			FRandomStream Random(5);
			for (int32 Index = 0; Index < NumCandidates; ++Index)
			{
				Candidates.Add(World->SpawnActor<AActor>(FVector(Random.FRandRange(-3000.f, 3000.f), Random.FRandRange(-3000.f, 3000.f), 100.f), FRotator::ZeroRotator));
			}
			for (int32 Index = 0; Index < NumEnemies; ++Index)
			{
				AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(Random.FRandRange(-5000.f, 5000.f), Random.FRandRange(-5000.f, 5000.f), 100.f), FRotator::ZeroRotator);
				Enemy->SetCurrentTarget(Candidates[Index % NumCandidates]);
			}
			AActor* Owner = World->SpawnActor<AActor>();
			Perception = NewObject<UTargetSortBenchmarkPerception>(Owner);
			const float Now = World->GetTimeSeconds();
			for (AActor* Candidate : Candidates)
			{
				FTargetInfo& Info = Perception->Candidates().Emplace_GetRef(Candidate);
				Info.DirectlyVisible = true;
				Info.InsideActivationRange = true;
				Info.bAlive = true;
				Info.PathCheckPassed = true;
				Info.LastKnownPos = Candidate->GetActorLocation();
				Info.DistSq = Info.LastKnownPos.SizeSquared();
				// One sighting for all: the ladder leaves every pair to the scheme.
				Info.TimeFirstSeen = Now;
				Info.TimeLastSeen = Now;
			}
			Perception->SetUpdateTime(Now);
			Perception->SetCurrentTarget(Candidates[0], Now - 10.f);
		}

		~FTargetSortScene()
		{
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
		UTargetSortBenchmarkPerception* Perception = nullptr;
		TArray<AActor*> Candidates;
	};
}

static void BM_TargetSortAdvanced(benchmark::State& State)
{
	FTargetSortScene Scene(10, 200);
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Scene.Perception->GetTargetsByScheme(ETargetScheme::Advanced, false));
	}
}
BENCHMARK(BM_TargetSortAdvanced)->Unit(benchmark::kMicrosecond);
