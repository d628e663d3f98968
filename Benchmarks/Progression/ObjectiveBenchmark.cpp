// The objective system's hot paths: a tick of two players' systems, each with 20 pending
// objectives in trees three deep (counter "allocs": heap allocations an iteration), and the save
// and restore of a 50-record list. The budgets: 15 us a tick without allocating, 1 ms a
// save and restore.
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Components/ObjectiveComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float TickSeconds = 1.f / 15.f;

	UObjectiveSystemComponent* MakeSystem(UWorld* World)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		UObjectiveSystemComponent* System = NewObject<UObjectiveSystemComponent>(Owner);
		System->bHostOnly = false;
		System->RegisterComponent();
		return System;
	}

	FName Named(const TCHAR* Prefix, int32 Index)
	{
		return FName(*FString::Printf(TEXT("%s%d"), Prefix, Index));
	}

	// Four trees of five: a root, two children, a grandchild under each child.
	void FillTrees(UObjectiveSystemComponent& System)
	{
		const TSubclassOf<UObjectiveComponent> Class = UObjectiveComponent::StaticClass();
		for (int32 Tree = 0; Tree < 4; ++Tree)
		{
			UObjectiveComponent* Root = System.AddObjectiveComponent(Class, Named(TEXT("Root"), Tree));
			for (int32 Branch = 0; Branch < 2; ++Branch)
			{
				UObjectiveComponent* Child = Root->AddChildObjectiveComponent(Class, Named(TEXT("Child"), Tree * 2 + Branch));
				Child->AddChildObjectiveComponent(Class, Named(TEXT("Leaf"), Tree * 2 + Branch));
			}
		}
	}

	struct FObjectiveScene
	{
		UWorld* World = nullptr;
		UObjectiveSystemComponent* Systems[2] = {};

		FObjectiveScene()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("ObjectiveBenchmark"));
			for (UObjectiveSystemComponent*& System : Systems)
			{
				System = MakeSystem(World);
				FillTrees(*System);
			}
		}
	};

	FObjectiveScene& ObjectiveScene()
	{
		static FObjectiveScene Instance;
		return Instance;
	}

	void BM_ObjectiveSystemTick(benchmark::State& State)
	{
		FObjectiveScene& S = ObjectiveScene();
		for (UObjectiveSystemComponent* System : S.Systems)
		{
			System->TickComponent(TickSeconds, LEVELTICK_All, nullptr);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			for (UObjectiveSystemComponent* System : S.Systems)
			{
				System->TickComponent(TickSeconds, LEVELTICK_All, nullptr);
			}
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["objectives"] = S.Systems[0]->GetTotalObjectiveCount() + S.Systems[1]->GetTotalObjectiveCount();
	}
	BENCHMARK(BM_ObjectiveSystemTick)->Unit(benchmark::kMicrosecond);

	void BM_ObjectiveSaveLoad(benchmark::State& State)
	{
		FObjectiveScene& S = ObjectiveScene();
		UObjectiveSystemComponent* System = MakeSystem(S.World);
		for (int32 Index = 0; Index < 50; ++Index)
		{
			System->AddObjectiveComponent(UObjectiveComponent::StaticClass(), Named(TEXT("Saved"), Index));
		}
		FObjectiveSystemComponentSaveData Data;
		for (auto _ : State)
		{
			TArray<UObjectiveComponent*> Old;
			System->GetObjectives(Old);
			System->SaveDataToSaveGame(Data);
			System->LoadDataFromSaveGame(Data);
			// The restore leaves the old objectives' actors standing: cleared out of the timing.
			State.PauseTiming();
			for (UObjectiveComponent* Objective : Old)
			{
				Objective->GetOwner()->Destroy();
			}
			State.ResumeTiming();
		}
		State.counters["records"] = Data.Objectives.Num();
	}
	BENCHMARK(BM_ObjectiveSaveLoad)->Unit(benchmark::kMicrosecond);
}
