// The arcade mini-game's planet-surface movement: one frame of a world with 50 pawns on one
// planet, each pushed along its own heading, the whole world ticked (the movement, the sweeps and
// the transforms). Budget: at most 100 µs a frame, no allocation once warm (counter "allocs").
#include "CoreMinimal.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Components/QuorvaneMovementComponent.h"
#include "Game/Debug/PlanetTestPawn.h"
#include "Game/Debug/PlanetTestPlanet.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameTime = 1.f / 60.f;
	constexpr int32 PawnCount = 50;

	struct FPlanetWorld
	{
		UWorld* World = nullptr;
		TArray<APlanetTestPawn*> Pawns;
		TArray<FVector> Headings;

		FPlanetWorld()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PlanetBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			APlanetTestPlanet* Planet = World->SpawnActor<APlanetTestPlanet>();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			for (int32 Index = 0; Index < PawnCount; ++Index)
			{
				// Spread over the planet on a spiral, each heading its own way round.
				const float Z = 1.f - 2.f * (Index + 0.5f) / PawnCount;
				const float Angle = Index * 2.39996f;
				const float Ring = FMath::Sqrt(1.f - Z * Z);
				const FVector Where = FVector(Ring * FMath::Cos(Angle), Ring * FMath::Sin(Angle), Z) * 550.0001f;
				APlanetTestPawn* Pawn = World->SpawnActor<APlanetTestPawn>(APlanetTestPawn::StaticClass(), FTransform(Where), Params);
				Pawn->AttachToActor(Planet, FAttachmentTransformRules::KeepWorldTransform);
				Pawns.Add(Pawn);
				Headings.Add(FVector(FMath::Cos(Angle * 3.f), FMath::Sin(Angle * 3.f), 0.f));
			}
		}

		void Frame()
		{
			for (int32 Index = 0; Index < Pawns.Num(); ++Index)
			{
				Pawns[Index]->AddMovementInput(Headings[Index]);
			}
			World->Tick(LEVELTICK_All, FrameTime);
		}
	};
}

static void BM_PlanetPawnFrame(benchmark::State& State)
{
	static FPlanetWorld W;
	for (int32 Warm = 0; Warm < 120; ++Warm)
	{
		W.Frame();
	}
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		W.Frame();
		Allocations += AllocationCounter::Stop();
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlanetPawnFrame)->Unit(benchmark::kMicrosecond);
