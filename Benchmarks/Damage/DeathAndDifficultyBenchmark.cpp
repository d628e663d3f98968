// The death and difficulty passes:
//  - BM_DeathPass: a death pass's handler list on a character with six death handlers (the
//    killer's and the owner's collected, sorted by priority) and each asked once; at most 5 us.
//    Counter "handlers" must read 6.
//  - BM_DifficultyRebuild: a forced rebuild of a difficulty asset's 50 effects and 20 limits,
//    each with tags, so the six tag-rule passes walk full lists; at most 200 us.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Components/DeathHandlerComponent.h"
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/DifficultyManagerComponent.h"
#include "Game/Enemies/DataAsset_Difficulty.h"
#include "Game/Player/PlayerCharacter.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	struct FPassScene
	{
		FPassScene()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("DeathAndDifficultyBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
		}

		~FPassScene()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UWorld* World = nullptr;
	};
}

static void BM_DeathPass(benchmark::State& State)
{
	FPassScene Scene;
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	APlayerCharacter* Victim = Scene.World->SpawnActor<APlayerCharacter>(Params);
	// With the player's own two (the revive and the fall) and the killer's, six in all.
	for (int32 Index = 0; Index < 3; ++Index)
	{
		UDeathHandlerComponent* Handler = NewObject<UDeathHandlerComponent>(Victim);
		Handler->HandlerPriority = Index * 10;
		Handler->RegisterComponent();
	}
	Victim->FinishSpawning(FTransform::Identity);
	AActor* Killer = Scene.World->SpawnActor<AActor>();
	UDeathHandlerComponent* OnKiller = NewObject<UDeathHandlerComponent>(Killer);
	OnKiller->HandleClasses = {APlayerCharacter::StaticClass()};
	OnKiller->RegisterComponent();
	UDeathSystemComponent* DeathSystem = UDeathSystemComponent::Get(Victim);
	FCorvainDamageEvent Event;
	Event.DamageSource = Killer;
	TArray<UDeathHandlerComponent*> Handlers;
	for (auto _ : State)
	{
		DeathSystem->CollectHandlers(Victim, Event, Handlers);
		for (UDeathHandlerComponent* Handler : Handlers)
		{
			benchmark::DoNotOptimize(Handler->HandleDeath(DeathSystem, Victim, Event));
		}
	}
	State.counters["handlers"] = static_cast<double>(Handlers.Num());
}
BENCHMARK(BM_DeathPass);

static void BM_DifficultyRebuild(benchmark::State& State)
{
	FPassScene Scene;
	AActor* Holder = Scene.World->SpawnActor<AActor>();
	UDifficultyManagerComponent* Manager = NewObject<UDifficultyManagerComponent>(Holder);
	Manager->RegisterComponent();
	UDataAsset_Difficulty* Data = NewObject<UDataAsset_Difficulty>();
	for (int32 Index = 0; Index < 50; ++Index)
	{
		FDifficultyEffect& Effect = Data->Effects.AddDefaulted_GetRef();
		Effect.Tags = {FName(TEXT("Effect"), Index)};
		Effect.RequiredTags = {FName(TEXT("Limit"), Index % 20)};
		Effect.IgnoredTags = {FName(TEXT("Never"))};
		Effect.BlockedTags = {FName(TEXT("Nobody"))};
		Effect.GameTags = {FName(TEXT("Game"), Index % 5)};
	}
	for (int32 Index = 0; Index < 20; ++Index)
	{
		FDifficultyEffectLimit& Limit = Data->EffectLimits.AddDefaulted_GetRef();
		Limit.Tags = {FName(TEXT("Limit"), Index)};
		Limit.IgnoredTags = {FName(TEXT("Never"))};
	}
	Manager->SetDifficultyData(Data);
	Manager->Activate();
	for (auto _ : State)
	{
		Manager->UpdateDifficulty(true);
	}
	State.counters["effects"] = static_cast<double>(Manager->ActiveEffects.Num());
	State.counters["limits"] = static_cast<double>(Manager->ActiveEffectLimits.Num());
}
BENCHMARK(BM_DifficultyRebuild);
