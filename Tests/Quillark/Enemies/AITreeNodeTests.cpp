// The behaviour-tree composites, decorator and query service of the enemies' trees, run by the
// engine's tree component on an AI controller: a root composite over a few test tasks.
#include "AINodeTestTypes.h"
#include "EnemyPathFollowingTestTypes.h"
#include "EnemyWorldTest.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "CoreGlobals.h"
#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "Game/AI/BehaviorTree/BTComposite_FlipFlopSelector.h"
#include "Game/AI/BehaviorTree/BTComposite_RandomSelector.h"
#include "Game/AI/BehaviorTree/BTComposite_ShuffleSequence.h"
#include "Game/AI/BehaviorTree/BTDecorator_DoChildrenAllowExecution.h"
#include "Game/Player/PlayerCharacter.h"
#include "Logging/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using ER = EBTNodeResult::Type;

class FAITreeNodeTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		// The selectors draw from the 15-bit generator: a fixed seed keeps every run alike.
		FMath::RandInit(76);
		Controller = World->SpawnActor<AAIController>();
	}

	template <class T>
	T* NewTree(UBehaviorTree*& OutTree)
	{
		OutTree = NewObject<UBehaviorTree>(World);
		T* Root = NewObject<T>(OutTree);
		OutTree->RootNode = Root;
		return Root;
	}

	// A task named "T<Index>" answering Results in turn.
	UAITreeTestTask* AddTask(UBehaviorTree* Tree, UBTCompositeNode* Parent, TArray<ER> Results = {}, TArray<UBTDecorator*> Decorators = {})
	{
		UAITreeTestTask* Task = NewObject<UAITreeTestTask>(Tree);
		Task->NodeName = FString::Printf(TEXT("T%d"), Parent->GetChildrenNum());
		Task->Results = MoveTemp(Results);
		Task->Log = &Log;
		AddChild(Parent, Task, MoveTemp(Decorators));
		return Task;
	}

	static void AddChild(UBTCompositeNode* Parent, UBTNode* Child, TArray<UBTDecorator*> Decorators = {})
	{
		FBTCompositeChild& Slot = Parent->Children.AddDefaulted_GetRef();
		Slot.ChildComposite = Cast<UBTCompositeNode>(Child);
		Slot.ChildTask = Cast<UBTTaskNode>(Child);
		Slot.Decorators = MoveTemp(Decorators);
	}

	UBehaviorTreeComponent* Run(UBehaviorTree* Tree, int32 Frames)
	{
		EXPECT_TRUE(Controller->RunBehaviorTree(Tree));
		Step(Frames);
		return Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
	}

	// The first Count tasks that ran, as child indices ("T2" is 2).
	TArray<int32> Ran(int32 Count) const
	{
		TArray<int32> Out;
		for (int32 Index = 0; Index < FMath::Min(Count, Log.Num()); ++Index)
		{
			Out.Add(FCString::Atoi(*Log[Index] + 1));
		}
		return Out;
	}

	std::string Joined() const { return TCHAR_TO_UTF8(*FString::Join(Log, TEXT(" "))); }

	AAIController* Controller = nullptr;
	TArray<FString> Log;
};
} // namespace

TEST_F(FAITreeNodeTest, TheFlipFlopStartsEachActivationWithTheNextChild)
{
	struct FCase
	{
		const char* Name;
		TArray<ER> First;
		TArray<int32> Expected;
	};
	const FCase Cases[] = {
		// Every child succeeds: one child an activation, in turn.
		{"successes", {}, {0, 1, 2, 0, 1}},
		// The started child fails once: the next one follows in the same activation, and the next
		// activation starts after the last child started.
		{"a failure", {ER::Failed, ER::Succeeded}, {0, 1, 2, 0, 1}},
	};
	for (const FCase& Case : Cases)
	{
		Log.Reset();
		UBehaviorTree* Tree = nullptr;
		UBTComposite_FlipFlopSelector* Root = NewTree<UBTComposite_FlipFlopSelector>(Tree);
		AddTask(Tree, Root, Case.First);
		AddTask(Tree, Root);
		AddTask(Tree, Root);
		Run(Tree, 12);
		EXPECT_EQ(Ran(5), Case.Expected) << Case.Name << ": " << Joined();
		EXPECT_EQ(Root->NodeName, TEXT("FlipFlop Selector"));
	}
}

TEST_F(FAITreeNodeTest, TheFlipFlopReturnsToItsParentOnceEveryChildFailed)
{
	// A flip-flop whose children are all refused sits under a sequence that then runs T1.
	FCapturedLog TreeLog(TEXT("LogBehaviorTree"));
	UBehaviorTree* Tree = nullptr;
	UBTComposite_Selector* Root = NewTree<UBTComposite_Selector>(Tree);
	UBTComposite_FlipFlopSelector* FlipFlop = NewObject<UBTComposite_FlipFlopSelector>(Tree);
	AddChild(Root, FlipFlop);
	for (int32 Index = 0; Index < 4; ++Index)
	{
		UAITreeTestCondition* Refuse = NewObject<UAITreeTestCondition>(Tree);
		Refuse->bPass = false;
		AddTask(Tree, FlipFlop, {}, {Refuse});
	}
	UAITreeTestTask* Fallback = AddTask(Tree, Root);
	Fallback->NodeName = TEXT("Fallback");
	Run(Tree, 3);
	ASSERT_GE(Log.Num(), 1);
	EXPECT_EQ(Log[0], TEXT("Fallback"));
	EXPECT_EQ(TreeLog.CountLinesWith("the search stopped"), 0);
}

TEST_F(FAITreeNodeTest, TheRandomSelectorFollowsWeightsAndPutsAStreakLast)
{
	struct FCase
	{
		const char* Name;
		int32 Streak;
		bool bFail;
		TArray<int32> Expected;
	};
	const FCase Cases[] = {
		// Zero weights are passed over unless they stand last: always 2, 1, 0.
		{"no streak limit, failing children", 0, true, {2, 1, 0, 2, 1, 0}},
		// Child 2 is the first pick three times running: the fourth order is 1, 0, 2.
		{"streak 3, succeeding children", 3, false, {2, 2, 2, 1, 2, 2, 2, 1}},
		// The child started last always goes last.
		{"streak 1, succeeding children", 1, false, {2, 1, 2, 1, 2}},
	};
	for (const FCase& Case : Cases)
	{
		Log.Reset();
		UBehaviorTree* Tree = nullptr;
		UBTComposite_RandomSelector* Root = NewTree<UBTComposite_RandomSelector>(Tree);
		Root->ChildWeights = {0.f, 0.f, 5.f};
		Root->MaxAllowedStreakForFirstPick = Case.Streak;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			AddTask(Tree, Root, {Case.bFail ? ER::Failed : ER::Succeeded});
		}
		Run(Tree, 24);
		EXPECT_EQ(Ran(Case.Expected.Num()), Case.Expected) << Case.Name << ": " << Joined();
	}
}

TEST_F(FAITreeNodeTest, TheRandomSelectorWeighsMissingWeightsAsZero)
{
	UBTComposite_RandomSelector* Selector = NewObject<UBTComposite_RandomSelector>(World);
	EXPECT_EQ(Selector->GetChildWeight(2), 1.f);
	Selector->ChildWeights = {1.f};
	EXPECT_EQ(Selector->GetChildWeight(0), 1.f);
	EXPECT_EQ(Selector->GetChildWeight(1), 0.f);
	EXPECT_EQ(Selector->GetChildWeight(2), 0.f);
	const UBTComposite_RandomSelector::FWeightedChild Pairs[] = {{0, 1.5f}, {3, 2.f}};
	EXPECT_EQ(UBTComposite_RandomSelector::SumWeights(Pairs), 3.5f);
}

TEST_F(FAITreeNodeTest, ChoosingAllChildrenRunsEachOnceAnActivationWhateverTheyReturn)
{
	UBehaviorTree* Tree = nullptr;
	UBTComposite_RandomSelector* Root = NewTree<UBTComposite_RandomSelector>(Tree);
	Root->bChooseAllChildren = true;
	Root->MaxAllowedStreakForFirstPick = 1;
	AddTask(Tree, Root, {ER::Failed});
	AddTask(Tree, Root, {ER::Succeeded});
	AddTask(Tree, Root, {ER::Failed});
	Run(Tree, 30);
	const TArray<int32> Order = Ran(12);
	ASSERT_EQ(Order.Num(), 12);
	for (int32 Activation = 0; Activation < 4; ++Activation)
	{
		TArray<int32> Children(&Order[Activation * 3], 3);
		Children.Sort();
		EXPECT_EQ(Children, (TArray<int32>{0, 1, 2})) << "activation " << Activation;
		// With a streak of 1 a new order never starts with the last child of the one before.
		if (Activation > 0)
		{
			EXPECT_NE(Order[Activation * 3], Order[Activation * 3 - 1]) << "activation " << Activation;
		}
	}
}

TEST_F(FAITreeNodeTest, ChoosingAllWhenOnlyTheLastOneWeighsFallsBackInsteadOfRollingForEver)
{
	// The first order ends with child 2; then only child 2 weighs, and it may not open the next
	// order: no roll can pick, so the first other child opens it.
	UBehaviorTree* Tree = nullptr;
	UBTComposite_RandomSelector* Root = NewTree<UBTComposite_RandomSelector>(Tree);
	Root->bChooseAllChildren = true;
	Root->MaxAllowedStreakForFirstPick = 1;
	Root->ChildWeights = {5.f, 0.f, 0.f};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		AddTask(Tree, Root);
	}
	Run(Tree, 3);
	ASSERT_EQ(Ran(3), (TArray<int32>{0, 1, 2}));
	Root->ChildWeights = {0.f, 0.f, 5.f};
	Step(6);
	const TArray<int32> Next = Ran(6);
	ASSERT_EQ(Next.Num(), 6) << Joined();
	EXPECT_EQ(Next[3], 0);
}

TEST_F(FAITreeNodeTest, TheShuffleSequenceStopsAtTheFirstChildThatFails)
{
	UBehaviorTree* Tree = nullptr;
	UBTComposite_Selector* Root = NewTree<UBTComposite_Selector>(Tree);
	UBTComposite_ShuffleSequence* Shuffle = NewObject<UBTComposite_ShuffleSequence>(Tree);
	AddChild(Root, Shuffle);
	for (int32 Index = 0; Index < 4; ++Index)
	{
		AddTask(Tree, Shuffle, {Index == 1 ? ER::Failed : ER::Succeeded});
	}
	// Whatever the order, the activation ends at T1: the tasks before it, then T1, and no more.
	Run(Tree, 4);
	const int32 FailedAt = Log.Find(TEXT("T1"));
	ASSERT_NE(FailedAt, INDEX_NONE);
	TSet<FString> Before;
	for (int32 Index = 0; Index < FailedAt; ++Index)
	{
		Before.Add(Log[Index]);
	}
	EXPECT_EQ(Before.Num(), FailedAt) << "no task runs twice in one activation";
	EXPECT_EQ(Shuffle->NodeName, TEXT("Shuffle Sequence"));
	// Over many activations every order starts somewhere else.
	TSet<FString> Openers;
	Log.Reset();
	for (int32 Activation = 0; Activation < 40; ++Activation)
	{
		const int32 Start = Log.Num();
		Step(4);
		if (Log.IsValidIndex(Start))
		{
			Openers.Add(Log[Start]);
		}
	}
	EXPECT_GT(Openers.Num(), 1);
}

TEST_F(FAITreeNodeTest, DoChildrenAllowExecutionAsksTheDecoratedCompositesChildren)
{
	UBehaviorTree* Tree = nullptr;
	UBTComposite_Selector* Root = NewTree<UBTComposite_Selector>(Tree);
	UBTComposite_Sequence* Branch = NewObject<UBTComposite_Sequence>(Tree);
	UBTDecorator_DoChildrenAllowExecution* OnBranch = NewObject<UBTDecorator_DoChildrenAllowExecution>(Tree);
	UBTDecorator_DoChildrenAllowExecution* OnTask = NewObject<UBTDecorator_DoChildrenAllowExecution>(Tree);
	AddChild(Root, Branch, {OnBranch});
	UAITreeTestCondition* Gate = NewObject<UAITreeTestCondition>(Tree);
	Gate->bPass = false;
	AddTask(Tree, Branch, {ER::InProgress}, {Gate});
	AddTask(Tree, Root, {ER::InProgress}, {OnTask});
	UAITreeTestTask* Idle = AddTask(Tree, Root, {ER::InProgress});
	Idle->NodeName = TEXT("Idle");
	UBehaviorTreeComponent* Comp = Run(Tree, 2);
	// The branch's only child is shut and the task slot has no composite: both refuse.
	EXPECT_EQ(Log, TArray<FString>{TEXT("Idle")});
	EXPECT_EQ(OnBranch->NodeName, TEXT("Do Children Allow Execution"));
	Gate->bPass = true;
	// Not relevant while Idle runs: nothing asks for a search.
	Step(4);
	EXPECT_EQ(Log, TArray<FString>{TEXT("Idle")});
	Comp->RestartTree();
	Step(2);
	EXPECT_EQ(Log.Last(), TEXT("T0"));
}

TEST_F(FAITreeNodeTest, TheQueryServiceRunsItsQueryForAnAIControlledPawnOnly)
{
	UAITreeTestQueryService* Service = NewObject<UAITreeTestQueryService>(World);
	UEnvQuery* Query = NewObject<UEnvQuery>(World);
	UEnvQueryOption* Option = NewObject<UEnvQueryOption>(Query);
	UEnemyTestPointGenerator* Generator = NewObject<UEnemyTestPointGenerator>(Option);
	Generator->Points = {FVector(10.f, 20.f, 30.f)};
	Option->Generator = Generator;
	Query->Options.Add(Option);
	Service->EQSRequest.QueryTemplate = Query;
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(0.f, 3000.f, 100.f));
	// The tree never set the request up yet.
	EXPECT_FALSE(Service->ExecuteEQS(Enemy));
	UBehaviorTree* Tree = NewObject<UBehaviorTree>(World);
	Service->InitializeFromAsset(*Tree);
	// A pawn of a player controller, and none at all, start nothing.
	EXPECT_FALSE(Service->ExecuteEQS(PlaceHost(FVector::ZeroVector)));
	EXPECT_FALSE(Service->ExecuteEQS(nullptr));
	EXPECT_EQ(Service->GetQueryRequestId(), INDEX_NONE);

	TArray<FVector> Heard;
	UAITreeTestQueryService::StaticClass()->SetScriptOverride(TEXT("OnEQSQueryFinished"), [&Heard](UObject* Self, void* Params) {
		const FEnvQueryResult& Result = *static_cast<const FEnvQueryResult*>(Params);
		Heard.Add(CastChecked<UAITreeTestQueryService>(Self)->GetEQSVectorResult(Result));
	});
	EXPECT_TRUE(Service->ExecuteEQS(Enemy));
	EXPECT_GE(Service->GetQueryRequestId(), 0);
	Step(3);
	UAITreeTestQueryService::StaticClass()->ClearScriptOverride(TEXT("OnEQSQueryFinished"));
	EXPECT_EQ(Heard, TArray<FVector>{FVector(10.f, 20.f, 30.f)});
	// An empty result reads as the zero vector.
	EXPECT_EQ(Service->GetEQSVectorResult(FEnvQueryResult()), FVector::ZeroVector);
}

TEST_F(FAITreeNodeTest, TheQueryServiceAbortsItsQueryWhenItsBranchStops)
{
	UClass* ServiceClass = UAITreeTestQueryService::StaticClass();
	int32 Finished = 0;
	ServiceClass->SetScriptOverride(TEXT("ReceiveActivationAI"), [](UObject* Self, void* Params) {
		// Controller, then pawn.
		APawn* Pawn = *reinterpret_cast<APawn**>(static_cast<uint8*>(Params) + sizeof(void*));
		EXPECT_TRUE(CastChecked<UBTService_BlueprintBase_WithEQSQuery>(Self)->ExecuteEQS(Pawn));
	});
	ServiceClass->SetScriptOverride(TEXT("OnEQSQueryFinished"), [&Finished](UObject*, void*) { ++Finished; });
	UBehaviorTree* Tree = nullptr;
	UBTComposite_Sequence* Root = NewTree<UBTComposite_Sequence>(Tree);
	UAITreeTestQueryService* Service = NewObject<UAITreeTestQueryService>(Tree);
	UEnvQuery* Query = NewObject<UEnvQuery>(World);
	UEnvQueryOption* Option = NewObject<UEnvQueryOption>(Query);
	Option->Generator = NewObject<UEnemyTestPointGenerator>(Option);
	CastChecked<UEnemyTestPointGenerator>(Option->Generator)->Points = {FVector::ZeroVector};
	Query->Options.Add(Option);
	Service->EQSRequest.QueryTemplate = Query;
	Root->Services.Add(Service);
	AddTask(Tree, Root, {ER::InProgress});
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector(0.f, 3000.f, 100.f));
	AAIController* EnemyController = Enemy->GetEnemyController();
	ASSERT_TRUE(EnemyController->RunBehaviorTree(Tree));
	Step();
	Cast<UBehaviorTreeComponent>(EnemyController->GetBrainComponent())->StopTree();
	Step(4);
	for (const TCHAR* Event : {TEXT("ReceiveActivationAI"), TEXT("OnEQSQueryFinished")})
	{
		ServiceClass->ClearScriptOverride(Event);
	}
	EXPECT_EQ(Log, TArray<FString>{TEXT("T0")});
	EXPECT_EQ(Finished, 0) << "the query of a branch left before it answered is aborted";
}

TEST_F(FAITreeNodeTest, DoChildrenAllowExecutionAsksForASearchOnceAChildOpens)
{
	UBehaviorTree* Tree = nullptr;
	UBTComposite_Selector* Root = NewTree<UBTComposite_Selector>(Tree);
	UBTComposite_Sequence* Branch = NewObject<UBTComposite_Sequence>(Tree);
	UAITreeTestChildrenAllowDecorator* OnBranch = NewObject<UAITreeTestChildrenAllowDecorator>(Tree);
	OnBranch->SetAbortMode(EBTFlowAbortMode::LowerPriority);
	AddChild(Root, Branch, {OnBranch});
	UAITreeTestCondition* Gate = NewObject<UAITreeTestCondition>(Tree);
	Gate->bPass = false;
	AddTask(Tree, Branch, {ER::InProgress}, {Gate});
	UAITreeTestTask* Idle = AddTask(Tree, Root, {ER::InProgress});
	Idle->NodeName = TEXT("Idle");
	Run(Tree, 3);
	EXPECT_EQ(Log, TArray<FString>{TEXT("Idle")});
	// The check runs every second frame: within two frames of the gate opening the branch runs.
	Gate->bPass = true;
	Step(3);
	EXPECT_EQ(Log, (TArray<FString>{TEXT("Idle"), TEXT("T0")}));
}
