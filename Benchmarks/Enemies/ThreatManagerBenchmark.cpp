// The threat manager's frame around one pawn: BM_ThreatManagerTick with 1,000 live enemy bullets
// and with the bullet pool's whole 2,048 (about one in twenty flying at the pawn), 30 beams and
// 50 damage shapes around it. The frame's sweeps run between the timed ticks, as the world's end
// of frame runs them. Budget:
// 0.3 ms a frame at 1,000 bullets (0.25 us a bullet's filter), no allocation after warm-up.
// Counters: "sweeps" started a frame, "allocs" a frame.
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Bullets/BeamInstance.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Enemies/ThreatManager.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Math/RandomStream.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	// Places a possessed pawn among bullets, beams and damage shapes in a bare game world and
	// times UThreatManager's tick there. The scene's constructor builds the actors, then runs ten
	// warm-up frames of tick plus collision queries. The benchmark loop repeats that same pair,
	// with the clock and the allocation counter covering the tick alone. The world itself is not
	// ticked, so the layout stays as the constructor left it. The game state must exist before the
	// manager, which is created on it.
	constexpr float ThreatFrameSeconds = 1.f / 60.f;

	struct FThreatManagerScene
	{
		explicit FThreatManagerScene(int32 NumBullets)
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("ThreatManagerBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			APlayerController* Controller = World->SpawnActor<APlayerController>();
			APawn* Pawn = World->SpawnActor<APawn>(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
			Controller->Possess(Pawn);
			const FVector PawnLocation = Pawn->GetActorLocation();
			// A fixed seed gives the same layout whenever the library calls the benchmark again
			// with a larger iteration count, so runs stay comparable. A new draw shifts the values
			// of those after it.
			FRandomStream Random(7);

			ABulletManager* Bullets = World->SpawnActor<ABulletManager>();
			Bullets->SetActorTickEnabled(false);
			FBulletSpawnData Data;
			Data.Speed = 1500.f;
			Data.CollisionRadius = 8.f;
			Data.DamageTarget = 1;
			for (int32 Index = 0; Index < NumBullets; ++Index)
			{
				// Flattening Z to a tenth keeps the bullets within 300 units of the pawn's height.
				// It also shrinks the drawn distance: a draw of 200 straight up ends just 20 units
				// above the pawn.
				const FVector Location = PawnLocation + Random.VRand() * FVector(1.f, 1.f, 0.1f) * Random.FRandRange(200.f, 3000.f);
				// Indices 0, 20, 40 and so on aim at the pawn: 50 of 1,000 bullets, 103 of 2,048.
				// The others fly level in a random direction.
				const FVector Direction = Index % 20 == 0 ? (PawnLocation - Location).GetSafeNormal() : FVector(Random.VRand() * FVector(1.f, 1.f, 0.f)).GetSafeNormal();
				Bullets->SpawnBullet(Data, Location, Direction.Rotation(), Direction);
			}

			ABeamManager* Beams = World->SpawnActor<ABeamManager>();
			Beams->SetActorTickEnabled(false);
			for (int32 Index = 0; Index < 30; ++Index)
			{
				UBeamInstance* Beam = NewObject<UBeamInstance>(Beams);
				Beam->BeamParams.Origin = PawnLocation + Random.VRand() * FVector(1.f, 1.f, 0.f) * Random.FRandRange(300.f, 1500.f);
				Beam->BeamParams.CollisionRadius = 20.f;
				Beam->BeamParams.DamageTarget = 1;
				Beam->BeamEndLocation = Beam->BeamParams.Origin + Random.VRand() * FVector(1.f, 1.f, 0.f) * 1500.f;
				// The beam is marked active and put into LiveBeams by hand, with its end point
				// already set.
				Beam->bBeamActive = true;
				Beams->LiveBeams.Add(Beam);
			}

			World->SpawnActor<ADamageShapeManager>();
			const UDamageShapeType* Type = GetDefault<UDamageShapeType>();
			AActor* ShapeOwner = World->SpawnActor<AActor>(PawnLocation + FVector(2500.f, 0.f, 0.f), FRotator::ZeroRotator);
			for (int32 Index = 0; Index < 50; ++Index)
			{
				UDamageShapeComponent* Shape = NewObject<UDamageShapeComponent>(ShapeOwner);
				Shape->Data = Type;
				Shape->RegisterComponent();
				// The closest point is written directly, so its distance from the pawn is
				// independent of where the owner stands.
				Shape->ClosestPointsToPlayers.Add(Pawn, {PawnLocation + Random.VRand() * FVector(1.f, 1.f, 0.f) * Random.FRandRange(250.f, 3500.f), Index});
			}

			Manager = NewObject<UThreatManager>(GameState);
			Manager->RegisterComponent();
			// Warm-up: every array at its size, every lookup made.
			for (int32 Frame = 0; Frame < 10; ++Frame)
			{
				Tick();
				World->RunAsyncCollisionQueries();
			}
		}

		~FThreatManagerScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void Tick() { Manager->TickComponent(ThreatFrameSeconds, LEVELTICK_All, nullptr); }

		UWorld* World = nullptr;
		UThreatManager* Manager = nullptr;
	};
}

static void BM_ThreatManagerTick(benchmark::State& State)
{
	FThreatManagerScene Scene(static_cast<int32>(State.range(0)));
	int64 Sweeps = 0;
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Scene.Tick();
		Allocations += AllocationCounter::Stop();
		State.PauseTiming();
		// Read before the queries run, while the sweeps this tick started are still outstanding.
		Sweeps += Scene.Manager->GetNumRunningSweeps();
		Scene.World->RunAsyncCollisionQueries();
		State.ResumeTiming();
	}
	State.counters["sweeps"] = benchmark::Counter(static_cast<double>(Sweeps), benchmark::Counter::kAvgIterations);
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ThreatManagerTick)->Arg(1000)->Arg(ABulletManager::PoolSize)->Unit(benchmark::kMicrosecond);
