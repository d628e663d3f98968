// The arc throw indicator's prediction: BM_ArcPrediction asks for a 16-point arc with two bounces
// off a floor, computed on a pool thread, and waits for it and for the placement of its 15
// cylinders on the game thread. Budget: 0.2 ms for the prediction. Counter: "points".
#include "Components/BoxComponent.h"
#include "CoreMinimal.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EnemyBenchmarkTypes.h"
#include "Materials/Material.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

static void BM_ArcPrediction(benchmark::State& State)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("ArcPredictionBenchmark"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	AActor* Floor = World->SpawnActor<AActor>();
	UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
	Box->InitBoxExtent(FVector(5000.f, 5000.f, 50.f));
	Floor->SetRootComponent(Box);
	Box->RegisterComponent();
	Floor->SetActorLocation(FVector(0.f, 0.f, -50.f));
	AActor* Owner = World->SpawnActor<AActor>();
	UArcBenchmarkIndicator* Arc = NewObject<UArcBenchmarkIndicator>(Owner);
	Arc->StaticMesh = NewObject<UStaticMesh>();
	Arc->Material = NewObject<UMaterial>();
	Owner->SetRootComponent(Arc);
	Arc->RegisterComponent();
	Arc->SetArcVisibility(true);
	int64 Points = 0;
	float Speed = 400.f;
	for (auto _ : State)
	{
		Arc->UpdateWithBounce(FVector(0.f, 0.f, 150.f), FVector(Speed, 0.f, 300.f), {}, 3.f, 2, 0.5f, 5.f, -1000.f);
		Arc->Finish();
		Points += Arc->GetPoints().Num();
		Speed = Speed > 800.f ? 400.f : Speed + 1.f;
	}
	State.counters["points"] = benchmark::Counter(static_cast<double>(Points), benchmark::Counter::kAvgIterations);
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_ArcPrediction)->Unit(benchmark::kMicrosecond)->UseRealTime();
