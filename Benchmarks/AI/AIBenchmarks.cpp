// A 100 m x 100 m level with 200 boxes (0.5 to 3 m wide, 1 to 3 m high):
//  - one query of 500 points (a donut of 10 rings of 50) with a distance test, run unbounded in
//    one frame: generation and distance scoring;
//  - the same query with a trace test to the querier too, under a 0.1 ms budget a frame: counters
//    "frames" (how many it spread over) and "max_frame_us" (the dearest frame);
//  - 100 agents' trees (a selector with a service over two sequences, the first behind a
//    blackboard decorator with a lower-priority abort, of waits), one frame of all of them; the
//    key flips every 30 frames, so aborts and searches are part of the mix.
#include "AIBenchmarkTypes.h"
#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Engine/BlockingVolume.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "EnvironmentQuery/Generators/EnvQueryGenerator_Donut.h"
#include "EnvironmentQuery/Tests/EnvQueryTest_Distance.h"
#include "EnvironmentQuery/Tests/EnvQueryTest_Trace.h"
#include "Math/RandomStream.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <chrono>

bool UBenchmarkBoolDecorator::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	return Blackboard != nullptr && Blackboard->GetValue<UBlackboardKeyType_Bool>(BlackboardKey.GetSelectedKeyID());
}

namespace
{
	constexpr float HalfLevel = 5000.f;
	constexpr float DeltaSeconds = 1.f / 60.f;

	struct FAILevel
	{
		UWorld* World = nullptr;
		AActor* Querier = nullptr;
		UEnvQueryManager* Manager = nullptr;
		// Only the last answer is kept: holding every one would make the run about memory.
		TSharedPtr<FEnvQueryResult> LastAnswer;
		int32 NumAnswers = 0;

		FAILevel()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/"));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AIBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			SpawnBlock(FVector(0.f, 0.f, -10.f), FVector(HalfLevel, HalfLevel, 10.f));
			FRandomStream Random(4321);
			for (int32 Index = 0; Index < 200; ++Index)
			{
				const FVector Extent(Random.FRandRange(25.f, 150.f), Random.FRandRange(25.f, 150.f), Random.FRandRange(50.f, 150.f));
				const FVector Center(Random.FRandRange(-4500.f, 4500.f), Random.FRandRange(-4500.f, 4500.f), Extent.Z);
				SpawnBlock(Center, Extent);
			}
			Querier = World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FVector(0.f, 0.f, 5000.f)));
			Manager = UEnvQueryManager::GetCurrent(World);
			World->Tick(LEVELTICK_All, DeltaSeconds);
		}

		~FAILevel()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		void SpawnBlock(const FVector& Center, const FVector& Extent) const
		{
			World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, Center, Extent / 100.f));
		}

		UEnvQuery* MakeQuery(bool bWithTrace) const
		{
			UEnvQuery* Query = NewObject<UEnvQuery>(World);
			UEnvQueryOption* Option = NewObject<UEnvQueryOption>(Query);
			UEnvQueryGenerator_Donut* Donut = NewObject<UEnvQueryGenerator_Donut>(Option);
			Donut->ProjectionData.TraceMode = EEnvQueryTrace::None;
			Donut->InnerRadius.DefaultValue = 200.f;
			Donut->OuterRadius.DefaultValue = 4000.f;
			Donut->NumberOfRings.DefaultValue = 10;
			Donut->PointsPerRing.DefaultValue = 50;
			Option->Generator = Donut;
			UEnvQueryTest_Distance* Distance = NewObject<UEnvQueryTest_Distance>(Option);
			Distance->TestPurpose = EEnvTestPurpose::Score;
			Option->Tests.Add(Distance);
			if (bWithTrace)
			{
				UEnvQueryTest_Trace* Trace = NewObject<UEnvQueryTest_Trace>(Option);
				Trace->ItemHeightOffset.DefaultValue = 50.f;
				Trace->ContextHeightOffset.DefaultValue = -4900.f;
				Option->Tests.Add(Trace);
			}
			Query->Options.Add(Option);
			return Query;
		}

		// The manager's end-of-frame work alone, as the world runs it after actor ticks.
		void RunManagerFrame() const { FWorldDelegates::OnWorldPostActorTick.Broadcast(World, LEVELTICK_All, DeltaSeconds); }

		void Ask(UEnvQuery* Query)
		{
			FEnvQueryRequest(Query, Querier).Execute(EEnvQueryRunMode::SingleResult, FQueryFinishedSignature::CreateLambda([this](TSharedPtr<FEnvQueryResult> Result) {
				LastAnswer = Result;
				++NumAnswers;
			}));
		}
	};

	void BM_QueryOf500PointsWithDistance(benchmark::State& State)
	{
		FAILevel Level;
		Level.Manager->SetMaxAllowedTestingTime(-1.0);
		UEnvQuery* Query = Level.MakeQuery(false);
		for (auto _ : State)
		{
			State.PauseTiming();
			Level.Ask(Query);
			// The frame it is asked in ends without work on it.
			Level.RunManagerFrame();
			State.ResumeTiming();
			Level.RunManagerFrame();
		}
		State.counters["answered"] = Level.NumAnswers == int32(State.iterations()) && Level.LastAnswer->IsSuccessful() ? 1 : 0;
	}
	BENCHMARK(BM_QueryOf500PointsWithDistance)->Unit(benchmark::kMicrosecond);

	void BM_QueryWithTraceUnderABudget(benchmark::State& State)
	{
		FAILevel Level;
		Level.Manager->SetMaxAllowedTestingTime(0.1e-3);
		UEnvQuery* Query = Level.MakeQuery(true);
		double MaxFrame = 0.0;
		int64 Frames = 0;
		TArray<double> FrameTimes;
		for (auto _ : State)
		{
			const int32 Before = Level.NumAnswers;
			Level.Ask(Query);
			Level.RunManagerFrame();
			while (Level.NumAnswers == Before)
			{
				const auto Start = std::chrono::steady_clock::now();
				Level.RunManagerFrame();
				const double Micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - Start).count();
				MaxFrame = FMath::Max(MaxFrame, Micros);
				FrameTimes.Add(Micros);
				++Frames;
			}
		}
		State.counters["frames"] = double(Frames) / double(State.iterations());
		State.counters["max_frame_us"] = MaxFrame;
		// A loaded machine preempts the odd frame; the 99th percentile shows the budget itself.
		FrameTimes.Sort();
		State.counters["p99_frame_us"] = FrameTimes.IsEmpty() ? 0.0 : FrameTimes[FMath::Min(FrameTimes.Num() - 1, int32(FrameTimes.Num() * 0.99))];
	}
	BENCHMARK(BM_QueryWithTraceUnderABudget)->Unit(benchmark::kMicrosecond);

	void BM_HundredTreesOneFrame(benchmark::State& State)
	{
		FAILevel Level;
		UBlackboardData* Board = NewObject<UBlackboardData>(Level.World);
		FBlackboardEntry Alert;
		Alert.EntryName = TEXT("Alert");
		Alert.KeyType = NewObject<UBlackboardKeyType_Bool>(Board);
		Board->Keys.Add(Alert);
		UBehaviorTree* Tree = NewObject<UBehaviorTree>(Level.World);
		Tree->BlackboardAsset = Board;
		UBTComposite_Selector* Root = NewObject<UBTComposite_Selector>(Tree);
		Tree->RootNode = Root;
		UBenchmarkCountingService* Service = NewObject<UBenchmarkCountingService>(Tree);
		Root->Services.Add(Service);
		UBenchmarkBoolDecorator* OnAlert = NewObject<UBenchmarkBoolDecorator>(Tree);
		OnAlert->Configure(TEXT("Alert"), EBTFlowAbortMode::Both);
		auto AddSequence = [&](TArray<UBTDecorator*> Decorators, float Wait) {
			UBTComposite_Sequence* Sequence = NewObject<UBTComposite_Sequence>(Tree);
			for (int32 Index = 0; Index < 2; ++Index)
			{
				UBTTask_Wait* Task = NewObject<UBTTask_Wait>(Tree);
				Task->WaitTime = Wait;
				FBTCompositeChild& Slot = Sequence->Children.AddDefaulted_GetRef();
				Slot.ChildTask = Task;
			}
			FBTCompositeChild& Slot = Root->Children.AddDefaulted_GetRef();
			Slot.ChildComposite = Sequence;
			Slot.Decorators = Decorators;
		};
		AddSequence({OnAlert}, 0.2f);
		AddSequence({}, 0.3f);
		TArray<UBehaviorTreeComponent*> Trees;
		TArray<UBlackboardComponent*> Boards;
		for (int32 Index = 0; Index < 100; ++Index)
		{
			AAIController* Controller = Level.World->SpawnActor<AAIController>();
			Controller->RunBehaviorTree(Tree);
			UBehaviorTreeComponent* Comp = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
			// Ticked by hand below, once each per frame.
			Comp->SetComponentTickEnabled(false);
			Trees.Add(Comp);
			Boards.Add(Controller->GetBlackboardComponent());
		}
		int64 Frame = 0;
		for (auto _ : State)
		{
			if (++Frame % 30 == 0)
			{
				for (UBlackboardComponent* Blackboard : Boards)
				{
					Blackboard->SetValueAsBool(TEXT("Alert"), (Frame / 30) % 2 == 1);
				}
			}
			for (UBehaviorTreeComponent* Comp : Trees)
			{
				Comp->TickComponent(DeltaSeconds, LEVELTICK_All, nullptr);
			}
		}
		State.counters["service_ticks_per_frame"] = double(Service->Ticks) / double(Frame);
	}
	BENCHMARK(BM_HundredTreesOneFrame)->Unit(benchmark::kMicrosecond);
}
