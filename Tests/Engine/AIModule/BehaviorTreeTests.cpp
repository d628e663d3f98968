/*
 * Builds small behaviour trees in a test world, runs them on an AI controller frame by frame and
 * checks which nodes were called, in what order. A test makes a tree and its nodes, wires them
 * with Add, starts them with Run and advances time with Step; tasks and script events write to one
 * shared Log that is compared with the expected lines. The script events are set on classes rather
 * than on objects, so they outlast a tree and have to be cleared before the fixture goes away.
 * Tests that loop over cases reuse one agent, so they empty Log once the new tree is started.
 */
#include "AIMoveTestWorld.h"
#include "BTTestTypes.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Engine/LatentActionManager.h"
#include "Logging/CapturedLog.h"

// Tasks made here hold a plain pointer to the fixture's Log, so no tree may run on after the
// fixture is destroyed.
class FBehaviorTreeTest : public FAIMoveWorldTest
{
protected:
	virtual void SetUp() override
	{
		FAIMoveWorldTest::SetUp();
		Agent = Spawn(FVector(0.f, -1000.f, 0.f));
	}

	// The tree is the node's outer. The name matters beyond display: it begins the task's log
	// lines and is searched for in captured engine messages.
	template <class T>
	T* NewNode(UBehaviorTree* Tree, const TCHAR* Name)
	{
		T* Node = NewObject<T>(Tree);
		Node->NodeName = Name;
		return Node;
	}

	// The root's class is deduced from the pointer passed in, so handing over a
	// UBTComposite_Sequence* gives a tree with a sequence at its root.
	template <class T>
	UBehaviorTree* NewTree(T*& OutRoot)
	{
		UBehaviorTree* Tree = NewObject<UBehaviorTree>(World);
		OutRoot = NewNode<T>(Tree, TEXT("Root"));
		Tree->RootNode = OutRoot;
		return Tree;
	}

	// With InProgress as the result the task stays active until a test finishes or aborts it;
	// other results end it in the frame it starts.
	UBTTestTask* NewTask(UBehaviorTree* Tree, const TCHAR* Name, EBTNodeResult::Type Result = EBTNodeResult::Succeeded)
	{
		UBTTestTask* Task = NewNode<UBTTestTask>(Tree, Name);
		Task->ExecuteResult = Result;
		Task->Log = &Log;
		return Task;
	}

	// In mode None the condition is only asked when a search reaches it and never interrupts a
	// running task.
	UBTTestDecorator* NewCondition(UBehaviorTree* Tree, bool bPass, EBTFlowAbortMode::Type Mode = EBTFlowAbortMode::None)
	{
		UBTTestDecorator* Decorator = NewNode<UBTTestDecorator>(Tree, TEXT("Condition"));
		Decorator->bPass = bPass;
		Decorator->SetAbortMode(Mode);
		return Decorator;
	}

	// The order of the calls is the order of priority: a child added earlier is tried first and
	// can take over from later ones.
	static void Add(UBTCompositeNode* Parent, UBTNode* Child, TArray<UBTDecorator*> Decorators = {})
	{
		// The reference points into the Children array and holds only until the next child is
		// added.
		FBTCompositeChild& Slot = Parent->Children.AddDefaulted_GetRef();
		// Cast gives null for the class that does not match, so one of the two pointers is set and
		// tells the engine what kind of child this is.
		Slot.ChildComposite = Cast<UBTCompositeNode>(Child);
		Slot.ChildTask = Cast<UBTTaskNode>(Child);
		Slot.Decorators = Decorators;
	}

	// Uses the fixture's agent unless another is named. Running a second tree on the same agent
	// replaces the first, which is how the looping tests move from case to case.
	UBehaviorTreeComponent* Run(UBehaviorTree* Tree, AAITestCharacter* Who = nullptr)
	{
		AAIController* Controller = ControllerOf(Who != nullptr ? Who : Agent);
		EXPECT_TRUE(Controller->RunBehaviorTree(Tree));
		return Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent());
	}

	// The tasks executed so far, in order.
	TArray<FString> Executed() const
	{
		TArray<FString> Names;
		for (const FString& Line : Log)
		{
			if (Line.EndsWith(TEXT(" execute")))
			{
				// Eight characters are the space and "execute": "A execute" becomes "A". Script
				// event lines such as "ReceiveExecute" have no space before the word and are not
				// counted.
				Names.Add(Line.LeftChop(8));
			}
		}
		return Names;
	}

	AAITestCharacter* Agent = nullptr;
	TArray<FString> Log;
};

// Second row traced: frames 1 to 3 run A, B and C, frame 4 returns from the root after C's
// success, and frames 5 and 6 run A and B again, five names in six frames.
TEST_F(FBehaviorTreeTest, ASelectorTriesItsChildrenInOrderUntilOneSucceedsOneTaskAFrame)
{
	constexpr EBTNodeResult::Type S = EBTNodeResult::Succeeded;
	constexpr EBTNodeResult::Type F = EBTNodeResult::Failed;
	struct FCase
	{
		EBTNodeResult::Type Results[4];
		bool Allowed[4];
		TArray<FString> Expected;
	};
	// Six frames: the tree runs through, returns from its root on the next frame and starts over.
	const FCase Cases[] = {
		{{S, S, S, S}, {true, true, true, true}, {TEXT("A"), TEXT("A"), TEXT("A")}},
		{{F, F, S, F}, {true, true, true, true}, {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("A"), TEXT("B")}},
		{{F, S, F, S}, {true, false, true, true}, {TEXT("A"), TEXT("C"), TEXT("D"), TEXT("A"), TEXT("C")}},
		{{F, F, F, F}, {true, true, true, true}, {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("A")}},
	};
	for (const FCase& Case : Cases)
	{
		UBTComposite_Selector* Root = nullptr;
		UBehaviorTree* Tree = NewTree(Root);
		const TCHAR* Names[] = {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D")};
		for (int32 Index = 0; Index < 4; ++Index)
		{
			// A child refused by its condition costs no frame. In the third row B is refused, so
			// the second frame already runs C.
			Add(Root, NewTask(Tree, Names[Index], Case.Results[Index]), {NewCondition(Tree, Case.Allowed[Index])});
		}
		Run(Tree);
		// Drops whatever the previous case's tree wrote, so the six frames start from an empty
		// log.
		Log.Reset();
		Step(6);
		EXPECT_EQ(Executed(), Case.Expected);
	}
}

TEST_F(FBehaviorTreeTest, ALatentTaskHoldsItsSequenceUntilFinishedAndItsSuccessorStartsOnTheNextTick)
{
	UBTComposite_Sequence* Root = nullptr;
	UBehaviorTree* Tree = NewTree(Root);
	UBTTestTask* A = NewTask(Tree, TEXT("A"), EBTNodeResult::InProgress);
	UBTTestTask* B = NewTask(Tree, TEXT("B"), EBTNodeResult::InProgress);
	Add(Root, A);
	Add(Root, B);
	UBehaviorTreeComponent* Comp = Run(Tree);
	Step(4);
	// Four frames gave one execution: a task in progress is not started again.
	EXPECT_EQ(Executed(), TArray<FString>({TEXT("A")}));
	EXPECT_EQ(Comp->GetActiveNode(), A);

	// Only the running task can finish.
	B->FinishLatentTask(*Comp, EBTNodeResult::Failed);
	A->FinishLatentTask(*Comp, EBTNodeResult::Succeeded);
	// Compared before the next Step, which shows that A is told of its end inside the finish call,
	// that B's early finish left no trace, and that B has not started yet.
	EXPECT_EQ(Log, TArray<FString>({TEXT("A execute"), TEXT("A finished 0")}));
	Step();
	EXPECT_EQ(Executed(), TArray<FString>({TEXT("A"), TEXT("B")}));
	EXPECT_EQ(Comp->GetActiveNode(), B);
	EXPECT_EQ(Comp->GetTaskStatus(B), EBTTaskStatus::Active);
}

// Watch starts out failing, so the selector passes over A and settles on B. When Watch turns true
// a search checks the whole branch of A before B is touched, and the second condition decides
// whether that search finds a task.
TEST_F(FBehaviorTreeTest, ALowerPriorityAbortSwitchesOnlyWhenItsBranchHasATaskToRun)
{
	struct FCase
	{
		bool bSecondConditionPasses;
		TArray<FString> Expected;
	};
	const FCase Cases[] = {
		{true, {TEXT("B execute"), TEXT("B abort"), TEXT("B finished 2"), TEXT("A execute")}},
		// The branch is still refused by its other decorator: B keeps running, unaborted.
		{false, {TEXT("B execute")}},
	};
	for (const FCase& Case : Cases)
	{
		UBTComposite_Selector* Root = nullptr;
		UBehaviorTree* Tree = NewTree(Root);
		UBTTestDecorator* Watch = NewCondition(Tree, false, EBTFlowAbortMode::LowerPriority);
		Add(Root, NewTask(Tree, TEXT("A"), EBTNodeResult::InProgress), {Watch, NewCondition(Tree, Case.bSecondConditionPasses)});
		UBTTestTask* B = NewTask(Tree, TEXT("B"), EBTNodeResult::InProgress);
		Add(Root, B);
		UBehaviorTreeComponent* Comp = Run(Tree);
		// Starting this case's tree stops the last one's.
		Log.Reset();
		Step(2);
		// Fatal on purpose: with another task active, the switch below would prove nothing.
		ASSERT_EQ(Comp->GetActiveNode(), B);
		// The decorator has to stay active although its own branch is not running, or nobody would
		// ask for the abort.
		EXPECT_TRUE(Comp->IsAuxNodeActive(Watch));
		Watch->SetPass(*Comp, true);
		Step(2);
		EXPECT_EQ(Log, Case.Expected) << *FString::Join(Log, TEXT(", "));
	}
}

TEST_F(FBehaviorTreeTest, AnAbortedTaskHearsAbortTaskOnceAndItsSuccessorWaitsForTheLatentAbort)
{
	UBTComposite_Selector* Root = nullptr;
	UBehaviorTree* Tree = NewTree(Root);
	UBTTestDecorator* Guard = NewCondition(Tree, true, EBTFlowAbortMode::Self);
	UBTTestTask* A = NewTask(Tree, TEXT("A"), EBTNodeResult::InProgress);
	// Answering InProgress leaves the abort open until FinishLatentAbort is called.
	A->AbortResult = EBTNodeResult::InProgress;
	Add(Root, A, {Guard});
	Add(Root, NewTask(Tree, TEXT("B"), EBTNodeResult::InProgress));
	UBehaviorTreeComponent* Comp = Run(Tree);
	Step();
	// Guard aborts its own branch, so its turning false is what stops A.
	Guard->SetPass(*Comp, false);
	Step();
	// Asked again while the abort runs: no second AbortTask.
	Comp->RequestExecution(Guard);
	Step(3);
	// Four frames have passed since the condition changed, and neither A's finish nor B's start
	// may show up while A is still aborting.
	EXPECT_EQ(Log, TArray<FString>({TEXT("A execute"), TEXT("A abort")}));
	EXPECT_EQ(Comp->GetTaskStatus(A), EBTTaskStatus::Aborting);

	// Closes the abort: A is told of result 2, and the search's choice, B, starts with the next
	// frame.
	A->FinishLatentAbort(*Comp);
	Step();
	EXPECT_EQ(Log, TArray<FString>({TEXT("A execute"), TEXT("A abort"), TEXT("A finished 2"), TEXT("B execute")}));
}

// The decorator's default of three runs applies: frames 1 to 3 run A, the third one sets no
// override, and the sequence goes on to B in frame 4.
TEST_F(FBehaviorTreeTest, AChildOverrideRunsTheSameChildAgainBeforeTheCompositeMovesOn)
{
	UBTComposite_Sequence* Root = nullptr;
	UBehaviorTree* Tree = NewTree(Root);
	UBTTestRepeatDecorator* Repeat = NewNode<UBTTestRepeatDecorator>(Tree, TEXT("Repeat"));
	Add(Root, NewTask(Tree, TEXT("A")), {Repeat});
	Add(Root, NewTask(Tree, TEXT("B")));
	Run(Tree);
	Step(3);
	EXPECT_EQ(Executed(), TArray<FString>({TEXT("A"), TEXT("A"), TEXT("A")}));
	Step();
	EXPECT_EQ(Executed(), TArray<FString>({TEXT("A"), TEXT("A"), TEXT("A"), TEXT("B")}));
}

// The composite counts its entries in node memory, so the count shows whose memory is used and
// whether it survived a change of tree.
TEST_F(FBehaviorTreeTest, NodeMemoryIsPerRunKeptWhenATreeComesBackAndResetWhenItIsInitialised)
{
	UBTTestComposite* Root = nullptr;
	UBehaviorTree* Tree = NewTree(Root);
	Add(Root, NewTask(Tree, TEXT("A")));
	UBTComposite_Selector* OtherRoot = nullptr;
	UBehaviorTree* Other = NewTree(OtherRoot);
	Add(OtherRoot, NewTask(Tree, TEXT("Other"), EBTNodeResult::InProgress));

	UBehaviorTreeComponent* Comp = Run(Tree);
	Step(3);
	// Frame 1 enters the root, frame 2 returns from it and frame 3 enters it again, which makes
	// two.
	EXPECT_EQ(Root->GetRecord(*Comp)->Entered, 2);
	EXPECT_EQ(Root->GetRecord(*Comp)->LastInit, int32(EBTMemoryInit::Initialize));

	// A second agent on the same asset keeps its own memory.
	UBehaviorTreeComponent* Second = Run(Tree, Spawn(FVector(500.f, -1000.f, 0.f)));
	// This step moves the first agent too, but its fourth frame only returns from the root, so its
	// count is still 2 when the tree is swapped out below.
	Step();
	EXPECT_EQ(Root->GetRecord(*Second)->Entered, 1);

	Comp->StartTree(*Other);
	Step();
	Comp->StartTree(*Tree);
	// Read before any step: the memory is set up by StartTree itself, while the entry is only
	// counted once the tree runs.
	EXPECT_EQ(Root->GetRecord(*Comp)->LastInit, int32(EBTMemoryInit::RestoringSubtree));
	EXPECT_EQ(Root->GetRecord(*Comp)->Entered, 2);
	Step();
	EXPECT_EQ(Root->GetRecord(*Comp)->Entered, 3);

	// Cleanup throws away the memory kept for the tree, so the next start initialises it and the
	// count falls back to 0.
	Comp->Cleanup();
	Comp->StartTree(*Tree);
	EXPECT_EQ(Root->GetRecord(*Comp)->LastInit, int32(EBTMemoryInit::Initialize));
	EXPECT_EQ(Root->GetRecord(*Comp)->Entered, 0);
}

TEST_F(FBehaviorTreeTest, AChildIndexOutOfRangeReturnsToTheParentWithOneWarning)
{
	FCapturedLog Captured(TEXT("LogBehaviorTree"));
	UBTComposite_Selector* Root = nullptr;
	UBehaviorTree* Tree = NewTree(Root);
	UBTTestComposite* Bad = NewNode<UBTTestComposite>(Tree, TEXT("Bad Composite"));
	// The composite has one child, so 7 is outside its range.
	Bad->BadChild = 7;
	Add(Bad, NewTask(Tree, TEXT("A")));
	Add(Root, Bad);
	Add(Root, NewTask(Tree, TEXT("B")));
	Run(Tree);
	Step(4);
	// The bad branch counts as having nothing to run and the selector goes on to B. Frames 1 and 3
	// run B, frames 2 and 4 return from the root.
	EXPECT_EQ(Executed(), TArray<FString>({TEXT("B"), TEXT("B")}));
	// The composite was entered on both passes, yet the warning appears once.
	EXPECT_EQ(Captured.CountLinesWith("Bad Composite chose child 7"), 1);
}

// Both children are refused and the root wraps from the last one to the first, so a search could
// go 0, 1, 0, 1 without end.
TEST_F(FBehaviorTreeTest, ASearchThatCyclesForEverStopsAtTheCapWithOneErrorAndTheTreeTriesAgain)
{
	FCapturedLog Captured(TEXT("LogBehaviorTree"));
	UBTTestComposite* Root = nullptr;
	UBehaviorTree* Tree = NewTree(Root);
	// Replaces the name NewTree gave, so that the message looked for below can only mean this
	// node.
	Root->NodeName = TEXT("Cycling Root");
	Root->bCycle = true;
	UBTTestDecorator* Gate = NewCondition(Tree, false);
	Add(Root, NewTask(Tree, TEXT("A")), {Gate});
	Add(Root, NewTask(Tree, TEXT("B")), {NewCondition(Tree, false)});
	UBehaviorTreeComponent* Comp = Run(Tree);
	Step(5);
	EXPECT_EQ(Executed().Num(), 0);
	EXPECT_EQ(Captured.CountLinesWith("stopped in Cycling Root"), 1);
	EXPECT_EQ(Comp->GetActiveNode(), nullptr);

	// The field is set directly because the condition has no abort mode; the tree's next attempt
	// reads it.
	Gate->bPass = true;
	Step();
	EXPECT_EQ(Executed(), TArray<FString>({TEXT("A")}));
}

TEST_F(FBehaviorTreeTest, AKeyChangeAbortsALowerPriorityBranchAndAnUnresolvedKeyReadsAsUnset)
{
	UBlackboardData* Board = NewObject<UBlackboardData>(World);
	FBlackboardEntry Alert;
	Alert.EntryName = TEXT("Alert");
	Alert.KeyType = NewObject<UBlackboardKeyType_Bool>(Board);
	Board->Keys.Add(Alert);
	FBlackboardEntry Count;
	Count.EntryName = TEXT("Count");
	Count.KeyType = NewObject<UBlackboardKeyType_Int>(Board);
	Board->Keys.Add(Count);

	UBTComposite_Selector* Root = nullptr;
	UBehaviorTree* Tree = NewTree(Root);
	// Set before Run, since running the tree is what gives the controller a blackboard for this
	// asset.
	Tree->BlackboardAsset = Board;
	UBTTestBlackboardDecorator* OnAlert = NewNode<UBTTestBlackboardDecorator>(Tree, TEXT("On Alert"));
	OnAlert->Configure(TEXT("Alert"), EBTFlowAbortMode::LowerPriority);
	// A key the asset lacks, and one of another type: both read as unset, so the branch never runs.
	UBTTestBlackboardDecorator* Missing = NewNode<UBTTestBlackboardDecorator>(Tree, TEXT("Missing"));
	Missing->Configure(TEXT("NoSuchKey"), EBTFlowAbortMode::LowerPriority);
	UBTTestBlackboardDecorator* WrongType = NewNode<UBTTestBlackboardDecorator>(Tree, TEXT("Wrong Type"));
	WrongType->Configure(TEXT("Count"), EBTFlowAbortMode::LowerPriority);
	Add(Root, NewTask(Tree, TEXT("Never"), EBTNodeResult::InProgress), {Missing});
	Add(Root, NewTask(Tree, TEXT("Never Either"), EBTNodeResult::InProgress), {WrongType});
	Add(Root, NewTask(Tree, TEXT("Chase"), EBTNodeResult::InProgress), {OnAlert});
	Add(Root, NewTask(Tree, TEXT("Idle"), EBTNodeResult::InProgress));
	UBehaviorTreeComponent* Comp = Run(Tree);
	// Fetched after Run for the same reason; the component has to use the controller's blackboard,
	// not one of its own.
	UBlackboardComponent* Blackboard = ControllerOf(Agent)->GetBlackboardComponent();
	ASSERT_NE(Blackboard, nullptr);
	EXPECT_EQ(Comp->GetBlackboardComponent(), Blackboard);
	Step(2);
	EXPECT_EQ(Executed(), TArray<FString>({TEXT("Idle")}));

	// Changes the key the wrongly typed decorator names. Idle must not be disturbed, because that
	// condition still reads as false.
	Blackboard->SetValueAsInt(TEXT("Count"), 3);
	Step(2);
	EXPECT_EQ(Executed(), TArray<FString>({TEXT("Idle")}));

	// The key change itself makes the decorator ask for the abort; no test code calls the
	// component here.
	Blackboard->SetValueAsBool(TEXT("Alert"), true);
	Step();
	EXPECT_EQ(Log, TArray<FString>({TEXT("Idle execute"), TEXT("Idle abort"), TEXT("Idle finished 2"), TEXT("Chase execute")}));
}

// A delay that never ends by itself.
struct FEndlessLatentAction : FPendingLatentAction
{
	// Response is left untouched, so the manager never learns that the action is done and drops it
	// only when its object's actions are removed.
	virtual void UpdateOperation(FLatentResponse& Response) override {}
};

// Runs a task whose behaviour comes from script overrides. These belong to the class, so each
// instance of it shares them.
class FBlueprintTaskTest : public FBehaviorTreeTest
{
protected:
	virtual void TearDown() override
	{
		// The override lambdas capture this fixture. Left on the class, they would write to a
		// destroyed Log in a later test.
		for (const TCHAR* Event : {TEXT("ReceiveExecute"), TEXT("ReceiveExecuteAI"), TEXT("ReceiveAbort"), TEXT("ReceiveAbortAI")})
		{
			UBTTestBlueprintTask::StaticClass()->ClearScriptOverride(Event);
		}
		FBehaviorTreeTest::TearDown();
	}

	// Content's version of an event: notes its name, then does what the test asks of the task.
	void Implement(const TCHAR* Event, TFunction<void(UBTTestBlueprintTask&)> Body = nullptr)
	{
		const FString Name = Event;
		UBTTestBlueprintTask::StaticClass()->SetScriptOverride(Event, [this, Name, Body](UObject* Self, void*) {
			Log.Add(Name);
			// Without a body the event returns with the task unfinished, which keeps it running.
			if (Body)
			{
				Body(*static_cast<UBTTestBlueprintTask*>(Self));
			}
		});
	}

	// Selector: the content task, then B.
	UBehaviorTreeComponent* RunWithBlueprintTask()
	{
		UBTComposite_Selector* Root = nullptr;
		UBehaviorTree* Tree = NewTree(Root);
		Template = NewNode<UBTTestBlueprintTask>(Tree, TEXT("Blueprint"));
		Add(Root, Template);
		Add(Root, NewTask(Tree, TEXT("B"), EBTNodeResult::InProgress));
		UBehaviorTreeComponent* Comp = Run(Tree);
		// The component runs its own copy of a task of this kind, and index 0 is the tree instance
		// that was started first. The copy exists only after Run.
		Copy = Cast<UBTTestBlueprintTask>(Comp->GetNodeInstance(Template, 0));
		return Comp;
	}

	// The node in the asset and the copy that runs. Both are replaced by each RunWithBlueprintTask
	// call.
	UBTTestBlueprintTask* Template = nullptr;
	UBTTestBlueprintTask* Copy = nullptr;
};

// Both execute events are implemented and only the AI one may be heard. On success the selector is
// done and the second frame returns from the root; on failure the second frame starts B.
TEST_F(FBlueprintTaskTest, AFinishInsideTheExecuteEventIsTheTasksAnswerAndTheAIVersionWins)
{
	struct FCase
	{
		bool bSucceed;
		TArray<FString> Expected;
	};
	const FCase Cases[] = {
		{true, {TEXT("ReceiveExecuteAI")}},
		{false, {TEXT("ReceiveExecuteAI"), TEXT("B execute")}},
	};
	for (const FCase& Case : Cases)
	{
		Implement(TEXT("ReceiveExecute"));
		Implement(TEXT("ReceiveExecuteAI"), [bSucceed = Case.bSucceed](UBTTestBlueprintTask& Task) { Task.FinishExecute(bSucceed); });
		UBehaviorTreeComponent* Comp = RunWithBlueprintTask();
		Log.Reset();
		ASSERT_NE(Copy, nullptr);
		EXPECT_NE(Copy, Template);
		EXPECT_EQ(Copy->GetActorOwner(), ControllerOf(Agent));
		Step(2);
		EXPECT_EQ(Log, Case.Expected) << *FString::Join(Log, TEXT(", "));
		Comp->Cleanup();
	}
}

TEST_F(FBlueprintTaskTest, ALatentTaskEndsThroughFinishExecuteAndATaskWithoutEventsFails)
{
	Implement(TEXT("ReceiveExecute"));
	RunWithBlueprintTask();
	Log.Reset();
	Step(3);
	EXPECT_EQ(Log, TArray<FString>({TEXT("ReceiveExecute")}));
	EXPECT_TRUE(Copy->IsTaskExecuting());
	Copy->FinishExecute(false);
	Step();
	EXPECT_EQ(Log, TArray<FString>({TEXT("ReceiveExecute"), TEXT("B execute")}));
	EXPECT_FALSE(Copy->IsTaskExecuting());

	// With no event left nothing could ever finish the task, so it fails at once and the selector
	// goes on to B.
	UBTTestBlueprintTask::StaticClass()->ClearScriptOverride(TEXT("ReceiveExecute"));
	RunWithBlueprintTask();
	Log.Reset();
	Step(2);
	EXPECT_EQ(Log, TArray<FString>({TEXT("B execute")}));
}

TEST_F(FBlueprintTaskTest, AnAbortEventThatEndsLaterKeepsTheLatentActionsUntilFinishAbort)
{
	struct FCase
	{
		bool bAbortEvent;
		int32 ActionsAfterAbort;
	};
	for (const FCase& Case : {FCase{true, 1}, FCase{false, 0}})
	{
		Implement(TEXT("ReceiveExecute"));
		if (Case.bAbortEvent)
		{
			Implement(TEXT("ReceiveAbort"));
		}
		else
		{
			// The earlier case left its override on the class; without clearing it this case would
			// wait for FinishAbort as well.
			UBTTestBlueprintTask::StaticClass()->ClearScriptOverride(TEXT("ReceiveAbort"));
		}
		UBehaviorTreeComponent* Comp = RunWithBlueprintTask();
		Step();
		FLatentActionManager& Latent = World->GetLatentActionManager();
		// Filed under the running copy, not the template, and owned by the manager from here on.
		Latent.AddNewAction(Copy, 1, new FEndlessLatentAction());
		// Restarting forces the running task to abort; the step after it carries that out.
		Comp->RestartTree();
		Step();
		EXPECT_EQ(Copy->IsTaskAborting(), Case.bAbortEvent);
		EXPECT_EQ(Latent.GetNumActionsForObject(Copy), Case.ActionsAfterAbort);
		if (Case.bAbortEvent)
		{
			Copy->FinishAbort();
			// No step in between: FinishAbort itself removes the copy's actions.
			EXPECT_EQ(Latent.GetNumActionsForObject(Copy), 0);
		}
		Comp->Cleanup();
	}
}

TEST_F(FBehaviorTreeTest, AContentServiceHearsActivationTicksAtItsIntervalAndDeactivation)
{
	UClass* ServiceClass = UBTTestBlueprintService::StaticClass();
	for (const TCHAR* Event : {TEXT("ReceiveActivationAI"), TEXT("ReceiveTickAI"), TEXT("ReceiveDeactivation")})
	{
		const FString Name = Event;
		ServiceClass->SetScriptOverride(Event, [this, Name](UObject*, void*) { Log.Add(Name); });
	}
	UBTComposite_Selector* Root = nullptr;
	UBehaviorTree* Tree = NewTree(Root);
	// The service sits on the root, so it is active for as long as a child of the root runs.
	Root->Services.Add(NewNode<UBTTestBlueprintService>(Tree, TEXT("Service")));
	Add(Root, NewTask(Tree, TEXT("A"), EBTNodeResult::InProgress));
	UBehaviorTreeComponent* Comp = Run(Tree);
	Step();
	EXPECT_EQ(Log, TArray<FString>({TEXT("ReceiveActivationAI"), TEXT("A execute")}));
	// Half a second, give or take a tenth: two or three ticks in 1.25 s.
	Log.Reset();
	Step(75);
	// At the longest interval, 0.6 s, two ticks fit by 1.2 s and a third needs 1.8 s; at the
	// shortest, 0.4 s, three fit by 1.2 s and a fourth needs 1.6 s. A is latent and adds no lines.
	EXPECT_GE(Log.Num(), 2);
	EXPECT_LE(Log.Num(), 3);
	EXPECT_TRUE(Log.Contains(TEXT("ReceiveTickAI")));
	Log.Reset();
	Comp->StopTree();
	// No AI version of deactivation: the generic one runs.
	EXPECT_EQ(Log, TArray<FString>({TEXT("A abort"), TEXT("A finished 2"), TEXT("ReceiveDeactivation")}));
	// This fixture's TearDown clears no overrides, so the test does it itself. The checks above
	// are EXPECTs, which do not leave the test early.
	for (const TCHAR* Event : {TEXT("ReceiveActivationAI"), TEXT("ReceiveTickAI"), TEXT("ReceiveDeactivation")})
	{
		ServiceClass->ClearScriptOverride(Event);
	}
}
