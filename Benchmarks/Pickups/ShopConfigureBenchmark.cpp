// Shop boxes and meta-modifier handlers on one core:
//  - BM_ShopConfigure: the 6 shop boxes of a room draw their offers again (each drops its offer
//    and configures anew, the other boxes' classes excluded) from a group of 500 candidates, with
//    2 players in the world whose purchase checks each box's availability runs;
//  - BM_DashOverlapDispatch: one overlap of the dashing player's capsule with an enemy, heard by
//    the 20 meta-modifiers the player holds (one of them hurts the enemy).
// The budgets: at most 1 ms for the 6 boxes, 10 us for the overlap.
#include "Components/CapsuleComponent.h"
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Dom/JsonObject.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelObjects/ShopBox.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "ShopBenchmarkTypes.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	TSharedPtr<FJsonObject> MakeShopTable(int32 EntryCount)
	{
		TArray<FString> Entries;
		for (int32 Index = 0; Index < EntryCount; ++Index)
		{
			Entries.Add(FString::Printf(TEXT("\"Item%d\": {\"biomes\": {\"Default\": {\"groups\": {\"ShopConsumables\": {\"min_count\": 1, \"max_count\": 1, \"weight\": %d.5, \"shop_price\": %d}}}}}"),
				Index, 1 + Index % 7, 10 + Index % 30));
		}
		TSharedPtr<FJsonObject> Table;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString::Printf(TEXT("{\"entries\": {%s}}"), *FString::Join(Entries, TEXT(",")))), Table);
		return Table;
	}

	struct FShopScene
	{
		UWorld* World = nullptr;
		UShopBenchmarkGameInstance* Instance = nullptr;
		TArray<APlayerCharacter*> Players;

		UEngine* OwnEngine = nullptr;

		FShopScene()
		{
			ProcessNewlyLoadedUObjects();
			// The shop finds its loot manager through the engine's world of its context.
			if (GEngine == nullptr)
			{
				OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
				OwnEngine->AddToRoot();
				GEngine = OwnEngine;
			}
			Instance = NewObject<UShopBenchmarkGameInstance>(GetTransientPackage());
			Instance->AddToRoot();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("ShopBenchmark"));
			World->SetGameInstance(Instance);
			World->InitializeActorsForPlay(FURL());
			World->SetGameState(World->SpawnActor<ACorvainGameState>());
			World->BeginPlay();
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			for (const float X : {0.f, 500.f})
			{
				Players.Add(World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FVector(X, 0.f, 500.f), FRotator::ZeroRotator, Params));
			}
		}

		~FShopScene()
		{
			World->DestroyWorld(false);
			Instance->RemoveFromRoot();
			if (OwnEngine != nullptr)
			{
				GEngine = nullptr;
				OwnEngine->RemoveFromRoot();
			}
			CollectGarbage(RF_NoFlags);
		}
	};

	void BM_ShopConfigure(benchmark::State& State)
	{
		FShopScene Scene;
		ULootManager* Loot = Scene.Instance->MakeLootManager();
		Loot->InitializePostGameState(Scene.World);
		Loot->LoadLootTableFrom(MakeShopTable(500));
		Loot->EnsureInitialized();
		// No registry here: every item stands for the pickup base class but two.
		int32 Index = 0;
		for (const TPair<FName, TSharedPtr<FLootTableEntry>>& Pair : Loot->GetEntries())
		{
			Pair.Value->ActorClass = Index++ % 250 == 0 ? APlayerCharacter::StaticClass() : ACollectibleBase::StaticClass();
		}
		TArray<AShopBox*> Boxes;
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		for (int32 Box = 0; Box < 6; ++Box)
		{
			Boxes.Add(Scene.World->SpawnActor<AShopBox>(AShopBox::StaticClass(), FVector(200.f * Box, 800.f, 0.f), FRotator::ZeroRotator, Params));
		}
		const auto ConfigureAll = [&] {
			for (AShopBox* Box : Boxes)
			{
				Box->Reconfigure(TEXT("benchmark"));
			}
		};
		for (int32 Warm = 0; Warm < 50; ++Warm)
		{
			ConfigureAll();
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			ConfigureAll();
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["configured"] = Boxes.FilterByPredicate([](const AShopBox* Box) { return Box->bConfigured; }).Num();
	}

	void BM_DashOverlapDispatch(benchmark::State& State)
	{
		FShopScene Scene;
		APlayerCharacter* Player = Scene.Players[0];
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		AEnemyBase* Enemy = Scene.World->SpawnActor<AEnemyBase>(AEnemyBase::StaticClass(), FVector(100.f, 0.f, 500.f), FRotator::ZeroRotator, Params);
		if (UHealthComponent* Health = Enemy->GetHealthComponent())
		{
			Health->SetMaxHealth(1.0e9f);
			Health->Heal(1.0e9f, true, false, EHealType::OneTime);
		}
		for (int32 Index = 0; Index < 20; ++Index)
		{
			UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Player);
			Modifier->CodeName = TEXT("TestModifier");
			Modifier->DashEnemyCollisionCauseDamage = Index == 0 ? 1.f : 0.f;
			Modifier->RegisterComponent();
			Modifier->Attach();
			Modifier->HandleDashStart(nullptr, false, 1);
		}
		UCapsuleComponent* Capsule = Player->GetCapsuleComponent();
		const FHitResult Sweep;
		for (int32 Warm = 0; Warm < 100; ++Warm)
		{
			Capsule->OnComponentBeginOverlap.Broadcast(Capsule, Enemy, nullptr, 0, false, Sweep);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Capsule->OnComponentBeginOverlap.Broadcast(Capsule, Enemy, nullptr, 0, false, Sweep);
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
	}
}

BENCHMARK(BM_ShopConfigure)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DashOverlapDispatch)->Unit(benchmark::kMicrosecond);
