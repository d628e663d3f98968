// The flying movement's cost:
//  - BM_FlyingMovement: one frame of the flying movement of 50 flyers between a floor and a
//    ceiling, each asked every frame to fly to one of two points (moving, braking and turning
//    back), with their ground and ceiling traces every 0.3 s. An iteration is one frame, so the
//    mean spreads the traces as a run does. Target: under 150 us a frame averaged over 0.3 s.
//  - BM_WalkingSteer: one frame of 50 walking enemies on a floor, each asked every frame to walk
//    to one of two points 400 units to either side, the one past the floor's edge (where the walk
//    stops short of it), the other on the floor: their character movement with the steer's floor
//    checks ahead (the quick box-top answer over the floor, the floor sweeps past its edge).
//    Fifty walkers steered at once are several times what a fight has (a strafe lasts 2 s at
//    most). Target: under 400 us a frame on one pinned core; "on_floor" counts the walkers that
//    kept to the floor (all 50).
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "Engine/BlockingVolume.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 FlyerCount = 50;
	constexpr int32 WalkerCount = 50;
	constexpr float FlyingFrameSeconds = 1.f / 60.f;

	// A world of enemies moved by their flying movement components, ticked by the benchmark.
	struct FMoverRoom
	{
		explicit FMoverRoom(const TCHAR* Name)
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, Name);
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
		}

		~FMoverRoom()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UCorvainFlyingMovementComponent* SpawnMover(const FVector& Location)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			UCorvainFlyingMovementComponent* Mover = World->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator, Params)->GetFlyingMovementComponent();
			Movers.Add(Mover);
			return Mover;
		}

		void TickMovers()
		{
			for (UCorvainFlyingMovementComponent* Mover : Movers)
			{
				Mover->TickComponent(FlyingFrameSeconds, LEVELTICK_All, nullptr);
			}
		}

		// Every 120 frames each mover turns to the other side; neighbours go opposite ways.
		float SideOf(int32 Index) const { return (Frame / 120 + Index) % 2 == 0 ? 400.f : -400.f; }

		UWorld* World = nullptr;
		TArray<UCorvainFlyingMovementComponent*> Movers;
		int32 Frame = 0;
	};

	struct FFlyingRoom : FMoverRoom
	{
		FFlyingRoom()
			: FMoverRoom(TEXT("FlyingBenchmark"))
		{
			// A floor at 0 and a ceiling at 2000 over 16,000 by 16,000 units.
			World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(7000.f, 0.f, -10.f), FVector(80.f, 80.f, 0.1f)));
			World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(7000.f, 0.f, 2010.f), FVector(80.f, 80.f, 0.1f)));
			for (int32 Index = 0; Index < FlyerCount; ++Index)
			{
				UCorvainFlyingMovementComponent* Flying = SpawnMover(FVector(Index * 300.f, 0.f, 1000.f));
				Flying->SetMovementMode(MOVE_Flying);
				FFlyingTiltSettings Tilt;
				Tilt.SpeedThreshold = 400.f;
				Tilt.AccelerationThreshold = 800.f;
				Tilt.RotationSpeedThreshold = 90.f;
				Flying->TiltSettings = Tilt;
				// Spread the traces over the frames, as flyers that arrive at different times do.
				Flying->HeightSensingTimer = (Index % 18) * FlyingFrameSeconds;
			}
		}

		void Request()
		{
			for (int32 Index = 0; Index < Movers.Num(); ++Index)
			{
				const float Side = SideOf(Index);
				Movers[Index]->RequestMoveTowardsLocation(FVector(Index * 300.f + Side, Side, 1000.f + Side * 0.5f), true);
			}
			++Frame;
		}
	};

	// The floor spans y -600 to 200 (its edge) along a row of walkers at y 0.
	struct FWalkingRow : FMoverRoom
	{
		FWalkingRow()
			: FMoverRoom(TEXT("WalkingSteerBenchmark"))
		{
			World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(7000.f, -200.f, -10.f), FVector(80.f, 4.f, 0.1f)));
			for (int32 Index = 0; Index < WalkerCount; ++Index)
			{
				UCorvainFlyingMovementComponent* Walking = SpawnMover(FVector(Index * 300.f, 0.f, 100.f));
				Walking->bRunPhysicsWithNoController = true;
				Walking->SetMovementMode(MOVE_Walking);
			}
		}

		void Request()
		{
			for (int32 Index = 0; Index < Movers.Num(); ++Index)
			{
				Movers[Index]->RequestMoveTowardsLocation(FVector(Index * 300.f, SideOf(Index), 100.f), true);
			}
			++Frame;
		}
	};

	void BM_WalkingSteer(benchmark::State& State)
	{
		FWalkingRow Row;
		for (int32 Warm = 0; Warm < 60; ++Warm)
		{
			Row.TickMovers();
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Row.Request();
			Row.TickMovers();
			Allocations += AllocationCounter::Stop();
		}
		int32 OnTheFloor = 0;
		for (const UCorvainFlyingMovementComponent* Walking : Row.Movers)
		{
			OnTheFloor += Walking->IsMovingOnGround() ? 1 : 0;
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
		State.counters["on_floor"] = OnTheFloor;
	}
	BENCHMARK(BM_WalkingSteer)->Unit(benchmark::kMicrosecond);

	void BM_FlyingMovement(benchmark::State& State)
	{
		FFlyingRoom Room;
		for (int32 Warm = 0; Warm < 60; ++Warm)
		{
			Room.Request();
			Room.TickMovers();
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			Room.Request();
			State.ResumeTiming();
			AllocationCounter::Start();
			Room.TickMovers();
			Allocations += AllocationCounter::Stop();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_FlyingMovement)->Unit(benchmark::kMicrosecond);
}
