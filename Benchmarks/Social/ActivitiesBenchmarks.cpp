// The activities' evaluation: 40 started activities of 4 counter conditions each over a save of
// 3,000 thing statistics (none met, so every evaluation tests all 160): at most 200 µs an
// evaluation; between evaluations Update only adds to its accumulator, at most 0.1 µs.
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/Activity.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

namespace
{
struct FActivitiesScene
{
	FActivitiesScene()
	{
		Instance = NewObject<UCorvainGameInstance>(GetTransientPackage());
		Instance->AddToRoot();
		Instance->SaveGame = NewObject<UCorvainSaveGame>(Instance);
		for (int32 Index = 0; Index < 3000; ++Index)
		{
			FPersistentThingStatistics& Record = Instance->SaveGame->Stats.ThingStats.AddDefaulted_GetRef();
			Record.ThingName = FName(*FString::Printf(TEXT("Thing%d"), Index));
			Record.Counter = Index;
		}
		Manager = NewObject<UActivitiesManager>(Instance);
		for (int32 Index = 0; Index < 40; ++Index)
		{
			UActivity* Activity = NewObject<UActivity>(Manager);
			Activity->ActivityId = FName(*FString::Printf(TEXT("Activity%d"), Index));
			for (int32 Condition = 0; Condition < 4; ++Condition)
			{
				FActivityCondition& Entry = Activity->Conditions.AddDefaulted_GetRef();
				Entry.TaskId = FName(*FString::Printf(TEXT("Task%d_%d"), Index, Condition));
				Entry.TaskType = EConditionType::Stat;
				// Spread over the whole save, the last ones never counted.
				Entry.Stat = FName(*FString::Printf(TEXT("Thing%d"), (Index * 4 + Condition) * 19));
				Entry.MinValue = 1000000;
			}
			Activity->Status = EActivityStatus::Started;
			Manager->Activities.Add(Activity);
		}
		Manager->Initialize();
	}
	~FActivitiesScene() { Instance->RemoveFromRoot(); }

	UCorvainGameInstance* Instance = nullptr;
	UActivitiesManager* Manager = nullptr;
};

void BM_ActivitiesEvaluate(benchmark::State& State)
{
	FActivitiesScene Scene;
	const float Step = Scene.Manager->MaxUpdateTime + 0.01f;
	for (auto _ : State)
	{
		Scene.Manager->Update(Step);
	}
	if (Scene.Manager->GetActivities()[0]->Status != EActivityStatus::Started)
	{
		State.SkipWithError("an activity completed: the evaluation measured less than all conditions");
	}
}
BENCHMARK(BM_ActivitiesEvaluate)->Unit(benchmark::kMicrosecond);

void BM_ActivitiesUpdateBetweenEvaluations(benchmark::State& State)
{
	FActivitiesScene Scene;
	Scene.Manager->MaxUpdateTime = 1.0e9f;
	for (auto _ : State)
	{
		Scene.Manager->Update(0.016f);
	}
}
BENCHMARK(BM_ActivitiesUpdateBetweenEvaluations)->Unit(benchmark::kNanosecond);
} // namespace
