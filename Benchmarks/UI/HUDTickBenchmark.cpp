// The HUD actor's frame with its widgets made and no menu open (counter "allocs": heap
// allocations per iteration). Budget: 5 us, 0 allocations.
#include "AllocationCounter.h"
#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/OverlayHUD_Base.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float Delta = 1.f / 60.f;

	// A possessed player character whose controller has the game's HUD with its two widgets.
	struct FHUDWorld
	{
		FHUDWorld()
		{
			// Class registration has to be finished before the world spawns actors and widgets
			// from these classes.
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("HUDBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			Controller->Possess(World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator));
			// ClientSetHUD spawns the HUD actor, so GetHUD can return it only after this call. The
			// next lines use the result without a null check, which holds only while the class set
			// here is ACorvainHUD or derives from it.
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			HUD = Controller->GetHUD<ACorvainHUD>();
			HUD->HUDWidget = CreateWidget<UGameHUDWidget>(Controller, UGameHUDWidget::StaticClass());
			HUD->OverlayWidget = CreateWidget<UOverlayHUD_Base>(Controller, UOverlayHUD_Base::StaticClass());
		}

		~FHUDWorld()
		{
			World->DestroyWorld(false);
			// Runs after DestroyWorld, so the world's actors and widgets are no longer held and
			// can be collected before the next scene is made. World and HUD must not be used past
			// this point.
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
		ACorvainHUD* HUD = nullptr;
	};

	void BM_HUDTick(benchmark::State& State)
	{
		FHUDWorld Scene;
		ACorvainHUD* HUD = Scene.HUD;
		// Three untimed frames let buffers that grow on the first ticks do so before counting
		// starts.
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			HUD->Tick(Delta);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			HUD->Tick(Delta);
		}
		// kAvgIterations divides the total by the iterations: 5 allocations over 1,000 frames show
		// as 0.005, so even a rare one keeps the counter off zero.
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		benchmark::DoNotOptimize(HUD->IsHUDEnabled());
	}
	BENCHMARK(BM_HUDTick)->Unit(benchmark::kMicrosecond);
}
