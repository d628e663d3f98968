// The bullet indicator's frame: BM_BulletIndicators ticks a locally controlled pawn's indicator
// with all 128 markers following moving threats (each placed, scaled and its parameters written,
// the first frames fading them in). Budget: 50 us a tick. Counter: "allocs" a tick.
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EnemyBenchmarkTypes.h"
#include "Game/Bullets/BulletInstance.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Materials/Material.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

static void BM_BulletIndicators(benchmark::State& State)
{
	ProcessNewlyLoadedUObjects();
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("BulletIndicatorBenchmark"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	APlayerController* Controller = World->SpawnActor<APlayerController>();
	APawn* Pawn = World->SpawnActor<APawn>(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
	// A plain APawn comes without a root component, so one is made here for the indicator to
	// attach to.
	USceneComponent* Root = NewObject<USceneComponent>(Pawn);
	Pawn->SetRootComponent(Root);
	Root->RegisterComponent();
	Controller->Possess(Pawn);
	UBulletIndicatorBenchmarkComponent* Indicator = NewObject<UBulletIndicatorBenchmarkComponent>(Pawn);
	Indicator->IndicatorMesh = NewObject<UStaticMesh>();
	Indicator->IndicatorMaterial = NewObject<UMaterial>();
	Indicator->AttachToComponent(Root, FAttachmentTransformRules::KeepRelativeTransform);
	Indicator->RegisterComponent();
	TArray<TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>> Threats;
	for (int32 Index = 0; Index < UBulletIndicatorComponent::MaxIndicators; ++Index)
	{
		Threats.Add(MakeShared<FBulletInstance, ESPMode::ThreadSafe>());
		// Spreads the threats over a circle of radius 800 around the origin, 2.8 degrees apart:
		// with 128 markers the last sits at 127 * 2.8 = 355.6 degrees, just short of the first, so
		// no two share a direction.
		Threats.Last()->Position = FRotator(0.f, Index * 2.8f, 0.f).RotateVector(FVector(800.f, 0.f, 0.f));
	}
	Indicator->Follow(Threats);
	constexpr float Frame = 1.f / 60.f;
	int64 Allocations = 0;
	int32 Tick = 0;
	for (auto _ : State)
	{
		// Moving and confirming the threats is set-up for the tick, so it stays out of the
		// measured time. The shift is never undone: after 100 iterations each threat is 100 units
		// further along X and 50 along Y.
		State.PauseTiming();
		for (const TSharedPtr<FBulletInstance, ESPMode::ThreadSafe>& Threat : Threats)
		{
			Threat->Position += FVector(1.f, 0.5f, 0.f);
		}
		Indicator->ConfirmAll();
		State.ResumeTiming();
		// Counting starts after the threats are confirmed, so "allocs" covers the tick alone.
		AllocationCounter::Start();
		Indicator->TickComponent(Frame, LEVELTICK_All, nullptr);
		Allocations += AllocationCounter::Stop();
		++Tick;
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	// A run with fewer markers in use would look faster than it is, so it is reported as an error
	// instead of a timing.
	if (Indicator->GetIndicators().Num() != UBulletIndicatorComponent::MaxIndicators || Tick == 0)
	{
		State.SkipWithError("the markers are not all in use");
	}
	World->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
}
BENCHMARK(BM_BulletIndicators)->Unit(benchmark::kMicrosecond);
