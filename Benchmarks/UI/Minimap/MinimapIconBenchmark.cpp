// The minimap's icons as the painter ticks them, the path arc and the compass. Budgets (bench
// preset): 1,000 icons of objects, half of them moving and leaving trails, ticked by the painter
// <= 200 us a frame, with no allocation once the trails are full; the path arc over 40 dots
// <= 20 us; the compass of 50 icons <= 10 us.
#include "AllocationCounter.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"
#include "UI/Map/MinimapCompassIcon.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace MinimapIconBenchmark
{
	constexpr float Delta = 1.f / 60.f;

	struct FIconScene
	{
		FIconScene()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MinimapIconBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			Painter = GameState->GetMinimapPainter();
			Painter->SetActorTickEnabled(false);
			SetRendering(false);
		}

		~FIconScene()
		{
			SetRendering(true);
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		static void SetRendering(bool bOn)
		{
			IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.Minimap.EnableRendering"))->Set(bOn ? TEXT("1") : TEXT("0"));
		}

		// Count objects on movable actors; every other one moves and leaves a trail. Their first
		// frame gives each its icon.
		void AddObjects(int32 Count, bool bInCompass = false)
		{
			FActorSpawnParameters Parameters;
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			for (int32 Index = 0; Index < Count; ++Index)
			{
				const FVector Location((Index % 40) * 300.f, (Index / 40) * 300.f, 0.f);
				AActor* Owner = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Location), Parameters);
				USceneComponent* Root = NewObject<USceneComponent>(Owner);
				Root->SetMobility(EComponentMobility::Movable);
				Owner->SetRootComponent(Root);
				Root->RegisterComponent();
				Owner->SetActorLocation(Location);
				UMinimapObject* Object = NewObject<UMinimapObject>(Owner);
				Object->SetupAttachment(Root);
				const bool bMoving = Index % 2 == 0;
				Object->ObjectType = bMoving ? EMinimapObjectType::Enemy : EMinimapObjectType::ChestUnopened;
				Object->VisibilityUpdateMode = bMoving ? EMinimapIconVisibilitySetting::AlwaysVisible : EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
				Object->bLeaveTrail = bMoving;
				Object->RegisterComponent();
				if (bInCompass)
				{
					FMinimapIconSettings Look;
					Look.ShowInCompass = true;
					Object->SetOverrideIconSettings(Look);
				}
				Objects.Add(Object);
				Starts.Add(Location);
			}
			World->Tick(LEVELTICK_All, Delta);
		}

		// The moving half walks on by more than a trail spacing a frame, back to its start every
		// 100 frames.
		void Move(int32 Frame)
		{
			const FVector Walked((Frame % 100) * 600.f, 0.f, 0.f);
			for (int32 Index = 0; Index < Objects.Num(); Index += 2)
			{
				Objects[Index]->GetOwner()->SetActorLocation(Starts[Index] + Walked);
			}
		}

		UWorld* World = nullptr;
		AMinimapPainter* Painter = nullptr;
		TArray<UMinimapObject*> Objects;
		TArray<FVector> Starts;
	};

	void BM_MinimapIconsTickedByThePainter(benchmark::State& State)
	{
		FIconScene Scene;
		Scene.AddObjects(1000);
		// The trails fill within 80 frames (each icon ticks every second frame); the trail
		// components' call logs of the engine layer (8,192 entries, about 8 a marker) fill within
		// about 2,100. Past both nothing grows.
		int32 Frame = 0;
		for (; Frame < 2400; ++Frame)
		{
			Scene.Move(Frame);
			Scene.Painter->Tick(Delta);
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			Scene.Move(++Frame);
			State.ResumeTiming();
			AllocationCounter::Start();
			Scene.Painter->Tick(Delta);
			Allocations += AllocationCounter::Stop();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
		State.counters["icons"] = static_cast<double>(Scene.Painter->GetRegisteredIcons().Num());
	}
	BENCHMARK(BM_MinimapIconsTickedByThePainter)->Unit(benchmark::kMicrosecond);

	void BM_MinimapPathHighlight(benchmark::State& State)
	{
		FIconScene Scene;
		int32 Frame = 0;
		Scene.Painter->ShowPathHighlight(FVector::ZeroVector, FVector(20000.f, 0.f, 0.f));
		for (auto _ : State)
		{
			Scene.Painter->ShowPathHighlight(FVector::ZeroVector, FVector(20000.f, (++Frame % 2) * 10.f, 0.f));
		}
		State.counters["dots"] = static_cast<double>(Scene.Painter->PathHighlightComponent->GetInstanceCount());
	}
	BENCHMARK(BM_MinimapPathHighlight)->Unit(benchmark::kMicrosecond);

	void BM_MinimapCompassIcons(benchmark::State& State)
	{
		FIconScene Scene;
		Scene.AddObjects(50, true);
		FActorSpawnParameters Parameters;
		Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Scene.Painter->CachedPlayer = Scene.World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FTransform::Identity, Parameters);
		for (int32 Frame = 0; Frame < 4; ++Frame)
		{
			Scene.Painter->Tick(Delta);
		}
		int32 Count = 0;
		for (auto _ : State)
		{
			const TArray<FMinimapCompassIcon> Compass = Scene.Painter->GetCompassIcons();
			Count = Compass.Num();
			benchmark::DoNotOptimize(Compass.GetData());
		}
		State.counters["icons"] = Count;
	}
	BENCHMARK(BM_MinimapCompassIcons)->Unit(benchmark::kMicrosecond);
}
