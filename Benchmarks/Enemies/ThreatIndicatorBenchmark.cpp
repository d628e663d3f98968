// The threat indicator's frame: BM_ThreatIndicator ticks the threat manager and the indicators of
// two local players, each smoothing 30 sectors x 3 levels into the material collection, laying out
// its 30 markers and driving its 100-instance ring. Budget: 20 us a frame. Argument 0: the threats
// hold still (the levels settled); 1: every level moves every frame, so every marker is placed and
// every value written again.
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EnemyBenchmarkTypes.h"
#include "Game/Enemies/ThreatIndicatorComponent.h"
#include "Game/Enemies/ThreatIndicatorTweakables.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Materials/Material.h"
#include "Materials/MaterialParameterCollection.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNTweakableRegistry.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float IndicatorFrameSeconds = 1.f / 60.f;

	// Builds one threat manager on the game state and one indicator per player pawn. The
	// indicators share a single parameter collection and material, so they all write to the same
	// set of values.
	struct FThreatIndicatorScene
	{
		FThreatIndicatorScene(int32 NumPlayers, bool bMoving)
		{
			ProcessNewlyLoadedUObjects();
			// Set before any indicator exists and put back by the reset in the destructor, so
			// later benchmarks in the process see the default.
			ThreatIndicatorTweakables::UseMeshes.GetMutable() = true;
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("ThreatIndicatorBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			Manager = NewObject<UThreatBenchmarkManager>(GameState);
			Manager->bMoving = bMoving;
			Manager->RegisterComponent();
			Collection = NewObject<UMaterialParameterCollection>();
			// Makes one scalar per prefix and sector, numbered from zero: with 30 sectors that is
			// Sector0 to Sector29, then psec and dsec likewise, 90 in all.
			for (const TCHAR* Prefix : {TEXT("Sector"), TEXT("psec"), TEXT("dsec")})
			{
				for (int32 Sector = 0; Sector < Manager->GetNumStep(); ++Sector)
				{
					Collection->ScalarParameters.Add({FName(*FString::Printf(TEXT("%s%d"), Prefix, Sector)), 0.f});
				}
			}
			UMaterial* Material = NewObject<UMaterial>();
			for (int32 Index = 0; Index < NumPlayers; ++Index)
			{
				APlayerController* Controller = World->SpawnActor<APlayerController>();
				APawn* Pawn = World->SpawnActor<APawn>(FVector(Index * 1000.f, 0.f, 100.f), FRotator::ZeroRotator);
				Controller->Possess(Pawn);
				UThreatIndicatorComponent* Indicator = NewObject<UThreatIndicatorComponent>(Pawn);
				// Meshes and materials are assigned before RegisterComponent, because registering
				// in a world that has begun play can start the component at once. The meshes are
				// empty objects, so no geometry is loaded.
				Indicator->IndicatorMesh = NewObject<UStaticMesh>();
				Indicator->IndicatorMeshPreparing = NewObject<UStaticMesh>();
				Indicator->IndicatorMeshAttacking = NewObject<UStaticMesh>();
				Indicator->IndicatorMaterial = Material;
				Indicator->IndicatorRingMesh = NewObject<UStaticMesh>();
				Indicator->IndicatorRingMaterial = Material;
				Indicator->ThreatLevelParams = Collection;
				Indicator->RegisterComponent();
				Indicators.Add(Indicator);
			}
			// Markers and ring made, every level risen.
			for (int32 Frame = 0; Frame < 120; ++Frame)
			{
				TickAll();
			}
		}

		~FThreatIndicatorScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
		}

		void TickAll()
		{
			// The manager goes first so that the indicators work from this frame's threats, not
			// the previous frame's. Ticking by hand keeps the rest of the world out of the
			// measurement.
			Manager->TickComponent(IndicatorFrameSeconds, LEVELTICK_All, nullptr);
			for (UThreatIndicatorComponent* Indicator : Indicators)
			{
				Indicator->TickComponent(IndicatorFrameSeconds, LEVELTICK_All, nullptr);
			}
		}

		UWorld* World = nullptr;
		UThreatBenchmarkManager* Manager = nullptr;
		UMaterialParameterCollection* Collection = nullptr;
		TArray<UThreatIndicatorComponent*> Indicators;
	};
}

static void BM_ThreatIndicator(benchmark::State& State)
{
	FThreatIndicatorScene Scene(2, State.range(0) != 0);
	const UThreatIndicatorComponent* First = Scene.Indicators[0];
	// Checks the first indicator after the warm-up: 90 levels are 30 sectors times 3. Without
	// this, an indicator that shows nothing would be timed as a very fast one.
	if (First->GetMarkers().Num() != 30 || First->GetRing() == nullptr || First->GetSmoothedLevels().Num() != 90)
	{
		State.SkipWithError("the indicators are not showing their markers and ring");
		return;
	}
	for (auto _ : State)
	{
		Scene.TickAll();
	}
	benchmark::DoNotOptimize(Scene.Indicators.GetData());
}
BENCHMARK(BM_ThreatIndicator)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
