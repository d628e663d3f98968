// The enemy message manager's delivery: BM_EnemyMessages queues 50 radius messages (1500 units,
// each centred on an enemy) over 200 registered enemies with their controllers, then runs the
// frame's delivery. Budget: 50 us a frame.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyMessageManager.h"
#include "GameFramework/GameStateBase.h"
#include "Math/RandomStream.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"
#include "ZRNTweakableRegistry.h"

#include <benchmark/benchmark.h>

namespace
{
	// Owns a world holding both managers and the enemies; the pointers below are plain, so they
	// are valid only until the destructor destroys that world.
	struct FMessageScene
	{
		explicit FMessageScene(int32 NumEnemies)
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("EnemyMessageBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			World->SetGameState(World->SpawnActor<AGameStateBase>());
			World->SpawnActor<AEnemyManager>();
			Messages = World->SpawnActor<AEnemyMessageManager>();
			// The fixed seed puts the enemies at the same places every run, so each radius covers
			// the same neighbours and timings can be compared.
			FRandomStream Random(11);
			for (int32 Index = 0; Index < NumEnemies; ++Index)
			{
				const FVector Location(Random.FRandRange(-10000.f, 10000.f), Random.FRandRange(-10000.f, 10000.f), 100.f);
				Enemies.Add(World->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator));
			}
		}

		~FMessageScene()
		{
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
		AEnemyMessageManager* Messages = nullptr;
		TArray<AEnemyBase*> Enemies;
	};
}

static void BM_EnemyMessages(benchmark::State& State)
{
	FMessageScene Scene(200);
	FEnemyMessage Message;
	Message.MsgType = EEnemyMessageType::EnemyTookDamage;
	int64 Delivered = 0;
	for (auto _ : State)
	{
		// Senders are the first 50 entries, so the scene needs at least 50 enemies. The one
		// Message is reused, which is why Sender is set again before each send.
		for (int32 Index = 0; Index < 50; ++Index)
		{
			AEnemyBase* Sender = Scene.Enemies[Index];
			Message.Sender = Sender;
			Scene.Messages->SendMessageWithinRadius(Message, Sender->GetActorLocation(), 1500.f);
		}
		// The world is never ticked here, so this direct call is what runs the delivery, inside
		// the same timed iteration as the sends.
		Scene.Messages->Tick(1.f / 60.f);
		// Counts messages sent, not enemies reached: three iterations give 150.
		Delivered += 50;
	}
	benchmark::DoNotOptimize(Delivered);
}
BENCHMARK(BM_EnemyMessages)->Unit(benchmark::kMicrosecond);
