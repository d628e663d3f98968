// The enemies' query generators and tests and the random selector, at the figures their users
// budget:
//  - BM_QueryGenerator/<kind>: one generator at its defaults around one centre (sphere arc 80
//    points, camera arc 72, circle-around 150 with both sides, cone 12, sphere 192); counter
//    "items_per_ms". Budget: each set in 20 us or less.
//  - BM_CharacterVisibility/<budgeted>: the visibility test over 80 items around a character
//    behind a row of pillars, unbounded (0) or under a 1 ms budget a frame (1) with every trace
//    costing a fixed 20 us on the query clock, so the test resumes on the next frame; counters
//    "traces_per_item" (at most 6) and "frames".
//  - BM_RandomSelectorChoice: one weighted order of a 4-child random selector (the choice made
//    when the selector is entered); counter "allocations". Budget: 1 us, no allocation.
#include "AINodeBenchmarkTypes.h"
#include "AllocationCounter.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Engine/WorldCollisionStats.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "EnvironmentQuery/Items/EnvQueryItemType_Actor.h"
#include "Game/AI/BehaviorTree/BTComposite_RandomSelector.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_CameraArc.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_SphereArc.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNCircleAroundToCameraView.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNCone3D.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_ZRNSphere.h"
#include "Game/AI/EnvQuery/EnvQueryTest_CharacterVisibility.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameStateBase.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

TArray<AActor*> UAINodeBenchmarkActors::Actors;
TArray<AActor*> UAINodeBenchmarkTargets::Actors;

void UAINodeBenchmarkActors::ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const
{
	UEnvQueryItemType_Actor::SetContextHelper(ContextData, Actors);
}

void UAINodeBenchmarkTargets::ProvideContext(FEnvQueryInstance& QueryInstance, FEnvQueryContextData& ContextData) const
{
	UEnvQueryItemType_Actor::SetContextHelper(ContextData, Actors);
}

namespace
{
	// What a trace costs on the budgeted visibility run's query clock.
	constexpr double TraceSeconds = 20e-6;

	struct FAINodeScene
	{
		FAINodeScene()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AINodeBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			World->SetGameState(World->SpawnActor<AGameStateBase>());
			Player = World->SpawnActor<APlayerCharacter>(FVector::ZeroVector, FRotator(0.f, 30.f, 0.f));
			Player->RemoteCameraRotation = FRotator(-10.f, 30.f, 0.f);
			// As the game's pawn profile has it: lines of sight pass through capsules.
			Player->GetCapsuleComponent()->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
			Target = World->SpawnActor<AActor>(FVector(2000.f, 300.f, 0.f), FRotator::ZeroRotator);
			Target->SetRootComponent(NewObject<USceneComponent>(Target));
			Target->GetRootComponent()->RegisterComponent();
			Target->SetActorLocation(FVector(2000.f, 300.f, 0.f));
			UAINodeBenchmarkActors::Actors = {Player};
			UAINodeBenchmarkTargets::Actors = {Target};
		}

		~FAINodeScene()
		{
			UAINodeBenchmarkActors::Actors.Reset();
			UAINodeBenchmarkTargets::Actors.Reset();
			World->DestroyWorld(false);
			CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		}

		// A row of pillars between the items and the character: some lines pass, some do not.
		void AddPillars()
		{
			for (int32 Index = 0; Index < 12; ++Index)
			{
				AActor* Pillar = World->SpawnActor<AActor>();
				UBoxComponent* Box = NewObject<UBoxComponent>(Pillar);
				Box->InitBoxExtent(FVector(20.f, 40.f, 60.f + 15.f * (Index % 4)));
				Box->SetCollisionResponseToAllChannels(ECR_Block);
				Pillar->SetRootComponent(Box);
				Box->RegisterComponent();
				Pillar->SetActorLocation(FVector(-300.f, -660.f + 120.f * Index, 0.f));
			}
		}

		FEnvQueryInstance MakeInstance() const
		{
			FEnvQueryInstance Instance;
			Instance.World = World;
			Instance.Owner = Player;
			Instance.QueryID = 1;
			return Instance;
		}

		UWorld* World = nullptr;
		APlayerCharacter* Player = nullptr;
		AActor* Target = nullptr;
	};

	UEnvQueryGenerator* MakeGenerator(int64 Kind, UObject* Outer)
	{
		switch (Kind)
		{
		case 0:
		{
			UEnvQueryGenerator_SphereArc* Generator = NewObject<UEnvQueryGenerator_SphereArc>(Outer);
			Generator->SphereCentre = UAINodeBenchmarkActors::StaticClass();
			Generator->ArcCentre = UAINodeBenchmarkTargets::StaticClass();
			return Generator;
		}
		case 1:
		{
			UEnvQueryGenerator_CameraArc* Generator = NewObject<UEnvQueryGenerator_CameraArc>(Outer);
			Generator->PlayerActor = UAINodeBenchmarkActors::StaticClass();
			return Generator;
		}
		case 2:
		{
			UEnvQueryGenerator_ZRNCircleAroundToCameraView* Generator = NewObject<UEnvQueryGenerator_ZRNCircleAroundToCameraView>(Outer);
			Generator->Start = UAINodeBenchmarkTargets::StaticClass();
			Generator->Pivot = UAINodeBenchmarkActors::StaticClass();
			Generator->DirectionTowardsCamera.DefaultValue = false;
			return Generator;
		}
		case 3:
		{
			UEnvQueryGenerator_ZRNCone3D* Generator = NewObject<UEnvQueryGenerator_ZRNCone3D>(Outer);
			Generator->ConeCentre = UAINodeBenchmarkActors::StaticClass();
			Generator->ConeTarget = UAINodeBenchmarkTargets::StaticClass();
			return Generator;
		}
		default:
			return NewObject<UEnvQueryGenerator_ZRNSphere>(Outer);
		}
	}

	void BM_QueryGenerator(benchmark::State& State)
	{
		FAINodeScene Scene;
		const UEnvQueryGenerator* Generator = MakeGenerator(State.range(0), Scene.World);
		int64 Items = 0;
		for (auto _ : State)
		{
			FEnvQueryInstance Instance = Scene.MakeInstance();
			Generator->GenerateItems(Instance);
			Items = Instance.Items.Num();
			benchmark::DoNotOptimize(Instance.RawData.GetData());
		}
		State.counters["items"] = double(Items);
		State.counters["items_per_ms"] = benchmark::Counter(double(Items) * State.iterations() / 1000.0, benchmark::Counter::kIsRate);
		static const char* Names[] = {"sphere arc", "camera arc", "circle around", "cone", "sphere"};
		State.SetLabel(Names[State.range(0)]);
	}
	BENCHMARK(BM_QueryGenerator)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

	void BM_CharacterVisibility(benchmark::State& State)
	{
		FAINodeScene Scene;
		Scene.AddPillars();
		UEnvQueryTest_CharacterVisibility* Test = NewObject<UEnvQueryTest_CharacterVisibility>(Scene.World);
		Test->Context = UAINodeBenchmarkActors::StaticClass();
		// 80 items on an arc behind the pillars, some seeing the character between them.
		UEnvQueryGenerator_SphereArc* Arc = NewObject<UEnvQueryGenerator_SphereArc>(Scene.World);
		Arc->SphereCentre = UAINodeBenchmarkActors::StaticClass();
		Arc->ArcCentre = UAINodeBenchmarkTargets::StaticClass();
		Arc->UseCustomRadius.DefaultValue = true;
		Arc->CustomRadiusMin.DefaultValue = 600.f;
		Arc->CustomRadiusMax.DefaultValue = 600.f;
		UAINodeBenchmarkTargets::Actors[0]->SetActorLocation(FVector(-2000.f, 0.f, 0.f));
		const bool bBudgeted = State.range(0) != 0;
		uint64 Traces = 0;
		int32 Frames = 0;
		int32 NumItems = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			FEnvQueryInstance Instance = Scene.MakeInstance();
			Arc->GenerateItems(Instance);
			NumItems = Instance.Items.Num();
			Instance.NumValidItems = NumItems;
			Instance.ItemValues.Init(UEnvQueryTypes::SkippedItemValue, NumItems);
			if (bBudgeted)
			{
				Instance.Clock = [] { return double(GetWorldCollisionQueryCount()) * TraceSeconds; };
			}
			State.ResumeTiming();
			const uint64 Before = GetWorldCollisionQueryCount();
			Frames = 0;
			while (Instance.CurrentTestStartingItem < NumItems)
			{
				Instance.Deadline = bBudgeted ? Instance.Clock() + 1e-3 : -1.0;
				Test->RunTest(Instance);
				++Frames;
			}
			Traces = GetWorldCollisionQueryCount() - Before;
		}
		State.counters["items"] = NumItems;
		State.counters["traces_per_item"] = NumItems > 0 ? double(Traces) / NumItems : 0.0;
		State.counters["frames"] = Frames;
	}
	BENCHMARK(BM_CharacterVisibility)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

	void BM_RandomSelectorChoice(benchmark::State& State)
	{
		FAINodeScene Scene;
		AAIController* Controller = Scene.World->SpawnActor<AAIController>();
		UBehaviorTree* Tree = NewObject<UBehaviorTree>(Scene.World);
		UBTComposite_RandomSelector* Root = NewObject<UBTComposite_RandomSelector>(Tree);
		Root->ChildWeights = {1.f, 2.f, 3.f, 4.f};
		Tree->RootNode = Root;
		for (int32 Index = 0; Index < 4; ++Index)
		{
			FBTCompositeChild& Slot = Root->Children.AddDefaulted_GetRef();
			Slot.ChildTask = NewObject<UBTTask_Wait>(Tree);
		}
		Controller->RunBehaviorTree(Tree);
		UBehaviorTreeComponent* Comp = Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
		FBTNodeSearchData Search(*Comp);
		Search.InstanceIdx = 0;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Root->GetNextChildHandler(Search, BTSpecialChild::NotInitialized, EBTNodeResult::Failed));
		}
		State.counters["allocations"] = double(AllocationCounter::Stop());
	}
	BENCHMARK(BM_RandomSelectorChoice)->Unit(benchmark::kNanosecond);
}
