// The soft collision's cost:
//  - BM_SoftCollisionCrowd: one frame of the soft collision of 60 enemies standing on a floor in a
//    10 by 6 grid, each touching its neighbours (capsules a diameter apart), so that every one
//    gathers two to four contacts from its soft-collision shape and is pushed through its
//    movement. Between frames (untimed) the crowd is put back in place, so every frame is one of
//    full contact. Target: under 250 us a frame, no allocation once warm.
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "BenchmarkProject.h"
#include "Components/CapsuleComponent.h"
#include "Engine/BlockingVolume.h"
#include "Engine/World.h"
#include "Game/Components/CharacterSoftCollisionComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/GarbageCollection.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 CrowdColumns = 10;
	constexpr int32 CrowdRows = 6;
	constexpr float CrowdFrameSeconds = 1.f / 60.f;

	struct FCrowdRoom
	{
		FCrowdRoom()
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("SoftCollisionBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			// A floor with its top at 0, 4,000 by 4,000 units.
			World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			for (int32 Index = 0; Index < CrowdColumns * CrowdRows; ++Index)
			{
				AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(0.f, 0.f, 1000.f + Index * 200.f), FRotator::ZeroRotator, Params);
				Enemies.Add(Enemy);
			}
			const UCapsuleComponent* Capsule = Enemies[0]->GetCapsuleComponent();
			const float Diameter = 2.f * Capsule->GetScaledCapsuleRadius();
			for (int32 Index = 0; Index < Enemies.Num(); ++Index)
			{
				Places.Add(FVector((Index % CrowdColumns) * Diameter, (Index / CrowdColumns) * Diameter, Capsule->GetScaledCapsuleHalfHeight() + 1.f));
			}
			PutBack();
		}

		~FCrowdRoom()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void PutBack()
		{
			for (int32 Index = 0; Index < Enemies.Num(); ++Index)
			{
				AEnemyBase* Enemy = Enemies[Index];
				Enemy->SetActorLocation(Places[Index], false, nullptr, ETeleportType::TeleportPhysics);
				UCharacterMovementComponent* Movement = Enemy->GetCharacterMovement();
				Movement->SetMovementMode(MOVE_Walking);
				Movement->FindFloor(Places[Index], Movement->CurrentFloor, false);
			}
		}

		// The contacts of this frame, summed over the crowd.
		int32 TickSoftCollision()
		{
			int32 Contacts = 0;
			for (AEnemyBase* Enemy : Enemies)
			{
				UCharacterSoftCollisionComponent* Soft = Enemy->GetSoftCollisionComponent();
				Soft->TickComponent(CrowdFrameSeconds, LEVELTICK_All, nullptr);
				Contacts += Soft->GetSoftCollisionInstances().Num();
			}
			return Contacts;
		}

		FBenchmarkProject Project;
		UWorld* World = nullptr;
		TArray<AEnemyBase*> Enemies;
		TArray<FVector> Places;
	};

	void BM_SoftCollisionCrowd(benchmark::State& State)
	{
		FCrowdRoom Room;
		for (int32 Warm = 0; Warm < 30; ++Warm)
		{
			Room.PutBack();
			Room.TickSoftCollision();
		}
		int64 Allocations = 0;
		int64 Contacts = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			Room.PutBack();
			State.ResumeTiming();
			AllocationCounter::Start();
			Contacts += Room.TickSoftCollision();
			Allocations += AllocationCounter::Stop();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
		State.counters["contacts"] = benchmark::Counter(static_cast<double>(Contacts), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_SoftCollisionCrowd)->Unit(benchmark::kMicrosecond);
}
