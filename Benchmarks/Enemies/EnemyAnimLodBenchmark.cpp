// The enemy animation's per-frame choices: BM_EnemyAnimLod asks 200 enemies, spread from 0 to
// 8000 units around a possessed player (a quarter drawn lately), for their hit-reaction intensity
// and their tick option. Budget: 20 us a frame.
#include "CoreMinimal.h"
#include "Components/SkeletalMeshComponent.h"
#include "EnemyBenchmarkTypes.h"
#include "Engine/ActorRenderTime.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Math/RandomStream.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	// Builds a world with one possessed player at the origin and NumEnemies enemies around it. The
	// world ticks once, before the enemies exist, and not again, so their distances and render
	// times stay fixed while measured.
	struct FAnimLodScene
	{
		explicit FAnimLodScene(int32 NumEnemies)
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("EnemyAnimLodBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
			Controller->Possess(Player);
			World->Tick(LEVELTICK_All, 1.f / 60.f);
			// The fixed seed gives the same places on every run, so timings can be compared.
			FRandomStream Random(5);
			for (int32 Index = 0; Index < NumEnemies; ++Index)
			{
				// Direction and distance are drawn separately: the distance is uniform along the
				// radius, not over the area, so enemies stand denser near the player, about half
				// of them within 4000 units.
				const FVector Direction = FRotator(0.f, Random.FRandRange(0.f, 360.f), 0.f).Vector();
				AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(Direction * Random.FRandRange(0.f, 8000.f), FRotator::ZeroRotator);
				Enemy->GetMesh()->SetAnimInstanceClass(UEnemyLodBenchmarkAnimInstance::StaticClass());
				UEnemyLodBenchmarkAnimInstance* Anim = Cast<UEnemyLodBenchmarkAnimInstance>(Enemy->GetMesh()->GetAnimInstance());
				Anim->RegisterOwner(Enemy, Enemy->GetAnimationMessagingComponent());
				// Indices 0, 4, 8 and so on: 50 of 200 enemies are stamped as rendered at the
				// world's present time, which no later tick moves on.
				if (Index % 4 == 0)
				{
					ActorRenderTime::SetLastRenderTime(Enemy, World->GetTimeSeconds());
				}
				Anims.Add(Anim);
			}
		}

		~FAnimLodScene()
		{
			// The collection comes after the world is destroyed, so its actors are freed before
			// another scene is built.
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
		TArray<UEnemyLodBenchmarkAnimInstance*> Anims;
	};
}

static void BM_EnemyAnimLod(benchmark::State& State)
{
	FAnimLodScene Scene(200);
	// Summing the intensities and handing the sum to DoNotOptimize keeps the reads in the loop
	// from being optimised away.
	float Sum = 0.f;
	for (auto _ : State)
	{
		for (UEnemyLodBenchmarkAnimInstance* Anim : Scene.Anims)
		{
			Anim->Calculate();
			Anim->EvaluateOptimization();
			Sum += Anim->HitReactionIntensity;
		}
	}
	benchmark::DoNotOptimize(Sum);
}
BENCHMARK(BM_EnemyAnimLod)->Unit(benchmark::kMicrosecond);
