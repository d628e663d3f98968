// One damage shape's frame (its component tick): a closed ring of 100 slices, radius 40, about
// 620 from its centre, with 50 enemies standing inside it and 2 players outside, none of them
// touched, so every frame tests them all.
//  - Sync: the whole frame on the game thread, ground traces off (the default simple shapes):
//    at most 150 us.
//  - Async: the game thread's part (wait, step, apply, gather, launch) at most 60 us; the
//    worker's pass runs between frames, untimed, and counter "task_us" is how long the game
//    thread then waited for it (its time on the worker, near enough).
//  - SyncGroundTraces: as Sync, with ground traces on over a floor (reported, no budget).
//  - SyncWithBoxes: as Sync, the shape made with its collision boxes, which the frame refreshes
//    in the collision scene and whose overlaps it updates (reported, no budget).
// Counter "allocs" is the heap allocations a frame, which must be 0 in Sync and
// SyncGroundTraces; a worker pass's launch allocates the task graph's event and function, and
// the overlap update of a body of boxes the collision scene's query results.
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "Async/TaskGraphInterfaces.h"
#include "Components/BoxComponent.h"
#include "DamageBenchmarkTypes.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "Materials/Material.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;

	enum class EShapeMode : int64
	{
		Sync,
		Async,
		SyncGroundTraces,
		SyncWithBoxes,
	};

	struct FDamageShapeScene
	{
		explicit FDamageShapeScene(EShapeMode Mode)
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DamageShapeBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			SpawnFloor();
			World->SpawnActor<ADamageShapeManager>();
			for (int32 I = 0; I < 50; ++I)
			{
				const float Angle = 2.f * PI * I / 50.f;
				World->SpawnActor<AEnemyBase>(FVector(450.f * FMath::Cos(Angle), 450.f * FMath::Sin(Angle), 100.f), FRotator::ZeroRotator);
			}
			World->SpawnActor<APlayerCharacter>(FVector(900.f, 0.f, 100.f), FRotator::ZeroRotator);
			World->SpawnActor<APlayerCharacter>(FVector(-900.f, 0.f, 100.f), FRotator::ZeroRotator);

			ADamageBenchRingSpline* Ring = NewObject<ADamageBenchRingSpline>();
			Ring->Draw(600.f);
			Type = NewObject<UDamageBenchShapeType>();
			Type->AddToRoot();
			Type->SplineInstance = Ring;
			Type->Material = NewObject<UMaterial>();
			Type->DamageTarget = static_cast<uint8>(EDamageTarget::Enemy);
			Type->DamagesList.Add({UCorvainDamageType::StaticClass(), 5.f, NAME_None});
			if (Mode == EShapeMode::SyncGroundTraces)
			{
				Type->BehaviorFlags = 1 << static_cast<int32>(EDamageShapeFlags::GROUND_COLLISIONS);
				EnemyTweakables::SimpleDamageShapes.GetMutable() = false;
			}
			AsyncUpdate = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.AsyncDamageShapeUpdate"));
			AsyncUpdate->Set(Mode == EShapeMode::Async);

			AActor* Owner = World->SpawnActor<AActor>(FVector(0.f, 0.f, 60.f), FRotator::ZeroRotator);
			Shape = NewObject<UDamageShapeComponent>(Owner);
			Owner->SetRootComponent(Shape);
			Shape->RegisterComponent();
			Shape->SetData(Type, Mode == EShapeMode::SyncWithBoxes);
			// Warm-up: every list at its size.
			for (int32 Frame = 0; Frame < 10; ++Frame)
			{
				Tick();
				WaitForWorker();
			}
		}

		~FDamageShapeScene()
		{
			WaitForWorker();
			World->DestroyWorld(false);
			Type->RemoveFromRoot();
			CollectGarbage(RF_NoFlags);
			AsyncUpdate->Set(true);
			EnemyTweakables::SimpleDamageShapes.GetMutable() = EnemyTweakables::SimpleDamageShapes.GetDefault();
		}

		void SpawnFloor()
		{
			AActor* Floor = World->SpawnActor<AActor>();
			UBoxComponent* Box = NewObject<UBoxComponent>(Floor);
			Box->InitBoxExtent(FVector(5000.f, 5000.f, 50.f));
			Box->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
			Box->SetCollisionResponseToAllChannels(ECR_Block);
			Floor->SetRootComponent(Box);
			Box->RegisterComponent();
			Floor->SetActorLocation(FVector(0.f, 0.f, -50.f));
		}

		void Tick() { Shape->TickComponent(FrameSeconds, LEVELTICK_All, nullptr); }

		// Seconds the game thread waited for the worker's pass.
		double WaitForWorker() const
		{
			const FGraphEventRef& Task = Shape->GetUpdateTask();
			if (!Task.IsValid() || Task->IsComplete())
			{
				return 0.0;
			}
			const double Start = FPlatformTime::Seconds();
			FTaskGraphInterface::Get().WaitUntilTaskCompletes(Task, ENamedThreads::GameThread);
			return FPlatformTime::Seconds() - Start;
		}

		UWorld* World = nullptr;
		UDamageBenchShapeType* Type = nullptr;
		UDamageShapeComponent* Shape = nullptr;
		IConsoleVariable* AsyncUpdate = nullptr;
	};
}

static void BM_DamageShapeFrame(benchmark::State& State)
{
	FDamageShapeScene Scene(static_cast<EShapeMode>(State.range(0)));
	int64 Allocations = 0;
	double Waited = 0.0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Scene.Tick();
		Allocations += AllocationCounter::Stop();
		State.PauseTiming();
		Waited += Scene.WaitForWorker();
		State.ResumeTiming();
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	State.counters["task_us"] = benchmark::Counter(Waited * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DamageShapeFrame)
	->ArgName("mode")
	->Arg(static_cast<int64>(EShapeMode::Sync))
	->Arg(static_cast<int64>(EShapeMode::Async))
	->Arg(static_cast<int64>(EShapeMode::SyncGroundTraces))
	->Arg(static_cast<int64>(EShapeMode::SyncWithBoxes))
	->Unit(benchmark::kMicrosecond);
