// The standard death behaviour's frame: BM_DeathBehaviours ticks 50 corpses whose effects run
// (three effects each, tracking a socket, the bodies hidden). Budget: 0.1 ms a frame on one core.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/StandardEnemyDeathBehavior.h"
#include "GameFramework/GameStateBase.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float CorpseFrameSeconds = 1.f / 60.f;

	// Each corpse is an enemy with a death behaviour added at run time. The constructor carries
	// them all into the effects phase, so the benchmark times only the steady frame that TickAll
	// runs.
	struct FCorpseScene
	{
		explicit FCorpseScene(int32 NumCorpses)
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DeathBehaviorBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			World->SetGameState(World->SpawnActor<AGameStateBase>());
			for (int32 Index = 0; Index < NumCorpses; ++Index)
			{
				AEnemyBase* Enemy = World->SpawnActor<AEnemyBase>(FVector(Index * 200.f, 0.f, 100.f), FRotator::ZeroRotator);
				UStandardEnemyDeathBehavior* Behavior = NewObject<UStandardEnemyDeathBehavior>(Enemy);
				Behavior->DeathPfx = TEXT("fx_death");
				Behavior->DeathPfxs = {TEXT("fx_death_sparks"), TEXT("fx_death_smoke")};
				Behavior->DeathPfxSocket = TEXT("spine");
				// The corpses stay while measured.
				Behavior->PostDeathLifeSpan = 1000.f;
				// A component made with NewObject has to be registered by hand. The effect names,
				// socket and life span are set before this and before SetupForEnemy.
				Behavior->RegisterComponent();
				FCorvainDamageEvent Event;
				// The hit lands 50 units from the enemy's centre along negative X.
				Event.ImpactPoint = Enemy->GetActorLocation() + FVector(-50.f, 0.f, 0.f);
				Behavior->SetupForEnemy(Enemy, Event);
				Behaviors.Add(Behavior);
			}
			// Past the effects' start and the body's hiding.
			for (int32 Frame = 0; Frame < 200; ++Frame)
			{
				TickAll();
			}
		}

		~FCorpseScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void TickAll()
		{
			// The behaviours are ticked directly and the world is not, so the measurement leaves
			// out the rest of a world frame.
			for (UStandardEnemyDeathBehavior* Behavior : Behaviors)
			{
				Behavior->TickComponent(CorpseFrameSeconds, LEVELTICK_All, nullptr);
			}
		}

		UWorld* World = nullptr;
		TArray<UStandardEnemyDeathBehavior*> Behaviors;
	};
}

static void BM_DeathBehaviours(benchmark::State& State)
{
	FCorpseScene Scene(50);
	// Three effects are one from DeathPfx and two from DeathPfxs. The first corpse stands for the
	// others, as they are all set up alike; if it is not in this phase, the benchmark reports an
	// error instead of timing idle corpses.
	if (!Scene.Behaviors[0]->HasTriggeredPfx() || Scene.Behaviors[0]->GetDeathPCs().Num() != 3)
	{
		State.SkipWithError("the corpses are not in their effects phase");
		return;
	}
	for (auto _ : State)
	{
		Scene.TickAll();
	}
	benchmark::DoNotOptimize(Scene.Behaviors.GetData());
}
BENCHMARK(BM_DeathBehaviours)->Unit(benchmark::kMicrosecond);
