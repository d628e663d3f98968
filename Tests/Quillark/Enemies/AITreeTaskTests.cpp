// The content-calling task and the blackboard decorators of the enemies' trees: calls by name on
// a test AI controller, comparisons of two keys, loops counted by a key or timed.
#include "AINodeTestTypes.h"
#include "EnemyWorldTest.h"

#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Int.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_String.h"
#include "BehaviorTree/BlackboardComponent.h"
#include "BehaviorTree/BlackboardData.h"
#include "BehaviorTree/Composites/BTComposite_Sequence.h"
#include "Game/AI/BehaviorTree/ZRNBTDecorator_BlackboardLoop.h"
#include "Game/AI/BehaviorTree/ZRNBTTaskCallBP.h"
#include "Logging/CapturedLog.h"

#include <gtest/gtest.h>

namespace
{
using ER = EBTNodeResult::Type;

// Receiver plays two parts: it is the AI controller that runs the loop trees and the object whose
// functions the call tasks look up by name. Comp serves the tests that call a task's wrapped
// methods directly, without a running tree; the loop tests use the brain component the receiver
// gets from RunBehaviorTree.
class FAITreeTaskTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Receiver = World->SpawnActor<AAITreeTestReceiver>();
		Asset = NewObject<UBlackboardData>(Receiver);
		// The keys must be in the asset before a blackboard is initialised from it. A and B are
		// numbers, TextA and TextB strings, and Flag a bool, so each kind of comparison has its
		// keys.
		for (const TPair<const TCHAR*, UClass*>& Key : {TPair<const TCHAR*, UClass*>(TEXT("A"), UBlackboardKeyType_Int::StaticClass()),
				 TPair<const TCHAR*, UClass*>(TEXT("B"), UBlackboardKeyType_Int::StaticClass()),
				 TPair<const TCHAR*, UClass*>(TEXT("TextA"), UBlackboardKeyType_String::StaticClass()),
				 TPair<const TCHAR*, UClass*>(TEXT("TextB"), UBlackboardKeyType_String::StaticClass()),
				 TPair<const TCHAR*, UClass*>(TEXT("Flag"), UBlackboardKeyType_Bool::StaticClass())})
		{
			FBlackboardEntry Entry;
			Entry.EntryName = Key.Key;
			Entry.KeyType = NewObject<UBlackboardKeyType>(Asset, Key.Value);
			Asset->Keys.Add(Entry);
		}
		Comp = NewObject<UBehaviorTreeComponent>(Receiver);
		Comp->RegisterComponent();
	}

	// A call task as its tree would own it, told its owner.
	UZRNBTTaskCallBP* CallTask(FName Function, bool bOneShot)
	{
		UZRNBTTaskCallBP* Task = NewObject<UZRNBTTaskCallBP>(Comp);
		Task->ReciveFunction = Function;
		Task->bOneShot = bOneShot;
		// Comes last, once the name and the mode are in place, because being told its owner is
		// when the task settles which object it will call.
		Task->SetOwner(Receiver);
		return Task;
	}

	// A blackboard of its own for comparisons made without a tree, separate from the one
	// RunBehaviorTree sets up for the receiver.
	UBlackboardComponent* Blackboard()
	{
		UBlackboardComponent* Component = NewObject<UBlackboardComponent>(Receiver);
		Component->RegisterComponent();
		EXPECT_TRUE(Component->InitializeBlackboard(*Asset));
		return Component;
	}

	// A sequence over [T0 under the loop, Idle] on the receiver's blackboard; the tasks note their names.
	UBehaviorTree* LoopTree(UZRNBTDecorator_BlackboardLoop*& OutLoop)
	{
		UBehaviorTree* Tree = NewObject<UBehaviorTree>(World);
		// RunBehaviorTree takes the blackboard from here, which is how key A comes to exist for
		// the loop.
		Tree->BlackboardAsset = Asset;
		UBTComposite_Sequence* Root = NewObject<UBTComposite_Sequence>(Tree);
		Tree->RootNode = Root;
		OutLoop = NewObject<UZRNBTDecorator_BlackboardLoop>(Tree);
		OutLoop->NumLoopsKey.SelectedKeyName = TEXT("A");
		for (const TCHAR* Name : {TEXT("T0"), TEXT("Idle")})
		{
			UAITreeTestTask* Task = NewObject<UAITreeTestTask>(Tree);
			Task->NodeName = Name;
			Task->Log = &Log;
			// T0 succeeds at once and can be repeated, while Idle stays in progress. The sequence
			// therefore never completes and restarts on its own, and the T0 entries before Idle
			// count the turns of the loop.
			Task->Results = {FCString::Strcmp(Name, TEXT("Idle")) == 0 ? ER::InProgress : ER::Succeeded};
			FBTCompositeChild& Slot = Root->Children.AddDefaulted_GetRef();
			Slot.ChildTask = Task;
			// The count is 1 just after the first slot was added, so only T0 gets the loop.
			if (Root->Children.Num() == 1)
			{
				Slot.Decorators.Add(OutLoop);
			}
		}
		return Tree;
	}

	AAITreeTestReceiver* Receiver = nullptr;
	UBlackboardData* Asset = nullptr;
	UBehaviorTreeComponent* Comp = nullptr;
	// The tasks hold the address of this array and write to it as they run, so it has to outlive
	// the trees that use it.
	TArray<FString> Log;
};
} // namespace

TEST_F(FAITreeTaskTest, AOneShotCallEndsWithItsAnswerUnlessForcedToSucceed)
{
	struct FCase
	{
		bool bAnswer;
		bool bForce;
		ER Expected;
	};
	// Forcing matters only for a false answer: {false, false} fails, {false, true} succeeds.
	const FCase Cases[] = {{true, false, ER::Succeeded}, {false, false, ER::Failed}, {false, true, ER::Succeeded}};
	for (const FCase& Case : Cases)
	{
		Receiver->bOneShotAnswer = Case.bAnswer;
		UZRNBTTaskCallBP* Task = CallTask(TEXT("OneShot"), true);
		Task->bOneShotForceSucceed = Case.bForce;
		EXPECT_EQ(Task->WrappedExecuteTask(*Comp, nullptr), Case.Expected) << Case.bAnswer << " " << Case.bForce;
	}
}

TEST_F(FAITreeTaskTest, ACallWithoutAFunctionOfTheRightShapeFailsAndAbortsAtOnce)
{
	FCapturedLog Warnings(TEXT("LogQuillark"));
	// The second member is the one-shot mode.
	const TPair<const TCHAR*, bool> Cases[] = {
		{TEXT("Missing"), false},
		{TEXT("LatentWithoutReason"), false},
		{TEXT("OneShotWithoutBool"), true},
		// The right name in the wrong mode is the wrong shape too.
		{TEXT("OneShot"), false},
		{TEXT("Latent"), true},
	};
	for (const TPair<const TCHAR*, bool>& Case : Cases)
	{
		UZRNBTTaskCallBP* Task = CallTask(Case.Key, Case.Value);
		EXPECT_EQ(Task->WrappedExecuteTask(*Comp, nullptr), ER::Failed) << TCHAR_TO_UTF8(Case.Key);
		// With no function to report back, an abort has to end inside the call; otherwise the tree
		// would wait for an answer that never comes.
		EXPECT_EQ(Task->WrappedAbortTask(*Comp, nullptr), ER::Aborted) << TCHAR_TO_UTF8(Case.Key);
	}
	// Shows that the receiver's latent function was not entered, even where its name was right and
	// only the mode was wrong.
	EXPECT_TRUE(Receiver->Reasons.IsEmpty());
	EXPECT_EQ(Warnings.CountLinesWith("not of the shape"), 4);
	// Said once a node: the same node told its owner again stays quiet.
	CallTask(TEXT("LatentWithoutReason"), false);
	EXPECT_EQ(Warnings.CountLinesWith("not of the shape"), 4);
}

TEST_F(FAITreeTaskTest, ALatentCallEndsWhenItsFunctionReportsBack)
{
	// Finished inside the execute call: the answer is the call's.
	Receiver->FinishOn = {{EZRNBTTaskCallBP_Reason::Execute, true}};
	// The function reports back before WrappedExecuteTask returns, so the result is Succeeded and
	// never InProgress.
	EXPECT_EQ(CallTask(TEXT("Latent"), false)->WrappedExecuteTask(*Comp, nullptr), ER::Succeeded);
	// Not finished: the task runs on; an abort finished inside the abort call is at once aborted.
	Receiver->FinishOn = {{EZRNBTTaskCallBP_Reason::Abort, true}};
	UZRNBTTaskCallBP* Task = CallTask(TEXT("Latent"), false);
	EXPECT_EQ(Task->WrappedExecuteTask(*Comp, nullptr), ER::InProgress);
	EXPECT_EQ(Task->WrappedAbortTask(*Comp, nullptr), ER::Aborted);
	// The mark stays set after the abort has ended; only the next execute takes it away.
	EXPECT_TRUE(Task->IsTaskAborting());
	// The next run clears the abort.
	Receiver->FinishOn.Reset();
	Task->WrappedExecuteTask(*Comp, nullptr);
	EXPECT_FALSE(Task->IsTaskAborting());
	// The tick does two things: it keeps the frame time for the function to ask for, and it calls
	// the function with the tick reason.
	Task->WrappedTickTask(*Comp, nullptr, 0.25f);
	EXPECT_EQ(Task->GetDeltaSeconds(), 0.25f);
	// The receiver is shared, so the list covers both nodes: the first "execute" is from the task
	// that finished at once, the other four from the second task.
	EXPECT_EQ(Receiver->Reasons, (TArray<FString>{TEXT("execute"), TEXT("execute"), TEXT("abort"), TEXT("execute"), TEXT("tick")}));
}

TEST_F(FAITreeTaskTest, ACallTaskOfAnOwnerThatIsNoAIControllerCallsTheOwnerItself)
{
	AAITreeTestReceiver* Pawnless = Receiver;
	UZRNBTTaskCallBP* Task = NewObject<UZRNBTTaskCallBP>(Comp);
	// Asks for the pawn, but this controller possesses none, so the call falls back to the
	// controller.
	Task->bCallPawn = true;
	Task->ReciveFunction = TEXT("OneShot");
	Task->bOneShot = true;
	Task->SetOwner(Pawnless);
	EXPECT_EQ(Task->Receiver, Pawnless) << "without a pawn the controller itself";
	AActor* Plain = World->SpawnActor<AAINodeTestMarker>();
	// A second SetOwner replaces the receiver. An owner that is no controller is called directly,
	// whatever bCallPawn says.
	Task->SetOwner(Plain);
	EXPECT_EQ(Task->Receiver, Plain);
}

TEST_F(FAITreeTaskTest, TheNamedValuesReadZeroUntilSetAndReplaceOnSet)
{
	UZRNBTTaskCallBP* Task = CallTask(TEXT("Latent"), false);
	// Reading a name that was never set is allowed and gives zero or null.
	EXPECT_EQ(Task->GetVector(TEXT("Where")), FVector::ZeroVector);
	EXPECT_EQ(Task->GetInt(TEXT("Count")), 0);
	EXPECT_EQ(Task->GetFloat(TEXT("Speed")), 0.f);
	EXPECT_EQ(Task->GetObject(TEXT("Target")), nullptr);
	Task->SetInt(TEXT("Count"), 3);
	// The same name again overwrites the value: 3 becomes 7, and no second entry shadows it.
	Task->SetInt(TEXT("Count"), 7);
	Task->SetVector(TEXT("Where"), FVector(1.f, 2.f, 3.f));
	Task->SetObject(TEXT("Target"), Receiver);
	EXPECT_EQ(Task->GetInt(TEXT("Count")), 7);
	EXPECT_EQ(Task->GetVector(TEXT("Where")), FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Task->GetObject(TEXT("Target")), Receiver);
}

TEST_F(FAITreeTaskTest, TheKeyComparisonFollowsTheFirstKeysKind)
{
	UBlackboardComponent* Values = Blackboard();
	UAITreeTestCmpDecorator* Compare = NewObject<UAITreeTestCmpDecorator>(World);
	EXPECT_EQ(Compare->NodeName, TEXT("ZRN Blackboard Cmp Blackboard"));
	struct FCase
	{
		const TCHAR* First;
		const TCHAR* Second;
		// What the number means depends on the kind of the first key: 0 asks for equality on
		// numbers and strings, but for "is set" on a bool.
		uint8 Operation;
		bool bExpected;
	};
	Values->SetValueAsInt(TEXT("A"), 3);
	Values->SetValueAsInt(TEXT("B"), 5);
	Values->SetValueAsString(TEXT("TextA"), TEXT("left"));
	Values->SetValueAsString(TEXT("TextB"), TEXT("left"));
	Values->SetValueAsBool(TEXT("Flag"), true);
	const FCase Cases[] = {
		// 3 against 5: less or equal holds, greater or equal does not.
		{TEXT("A"), TEXT("B"), 3, true},
		{TEXT("A"), TEXT("B"), 5, false},
		{TEXT("A"), TEXT("B"), 1, true},
		{TEXT("B"), TEXT("A"), 4, true},
		// Equal values: equal, less or equal, greater or equal.
		{TEXT("A"), TEXT("A"), 0, true},
		{TEXT("A"), TEXT("A"), 3, true},
		{TEXT("A"), TEXT("A"), 5, true},
		{TEXT("A"), TEXT("A"), 2, false},
		{TEXT("TextA"), TEXT("TextB"), 0, true},
		{TEXT("TextA"), TEXT("TextB"), 1, false},
		// A set / not set test of the first key alone.
		{TEXT("Flag"), TEXT("A"), 0, true},
		{TEXT("Flag"), TEXT("A"), 1, false},
		// A key the blackboard does not have.
		{TEXT("A"), TEXT("Missing"), 3, false},
	};
	for (const FCase& Case : Cases)
	{
		Compare->FirstKey().SelectedKeyName = Case.First;
		Compare->BlackboardKey2.SelectedKeyName = Case.Second;
		// The comparison works on resolved keys, not on names, so both selectors must be resolved
		// again after each change of name.
		Compare->FirstKey().ResolveSelectedKey(*Asset);
		Compare->BlackboardKey2.ResolveSelectedKey(*Asset);
		Compare->OperationType = Case.Operation;
		// The cast makes the operation print as a number; a uint8 would go to the stream as a
		// character.
		EXPECT_EQ(Compare->EvaluateOnBlackboard(*Values), Case.bExpected) << TCHAR_TO_UTF8(Case.First) << " " << int32(Case.Operation) << " " << TCHAR_TO_UTF8(Case.Second);
	}
}

TEST_F(FAITreeTaskTest, ACountedLoopRunsItsChildAsOftenAsTheKeySays)
{
	// 300 is more than one byte holds: a counter kept in 8 bits would wrap to 44 and the loop
	// would stop far too early.
	for (const int32 Count : {3, 300})
	{
		Log.Reset();
		UZRNBTDecorator_BlackboardLoop* Loop = nullptr;
		UBehaviorTree* Tree = LoopTree(Loop);
		ASSERT_TRUE(Receiver->RunBehaviorTree(Tree));
		// Has to come after RunBehaviorTree, which sets up the blackboard, and before the first
		// frame, in which the loop reads its count.
		Receiver->GetBlackboardComponent()->SetValueAsInt(TEXT("A"), Count);
		// The child runs once a frame, so Count frames do the loop and ten more leave room for
		// Idle to start.
		Step(Count + 10);
		// Each turn of the loop adds one entry, so the index of Idle equals the number of turns.
		const int32 IdleAt = Log.Find(TEXT("Idle"));
		EXPECT_EQ(IdleAt, Count) << "count " << Count;
		// The next count runs another tree on the same controller and writes to the same log, so
		// this one is stopped first.
		Cast<UBehaviorTreeComponent>(Receiver->GetBrainComponent())->StopTree();
	}
}

TEST_F(FAITreeTaskTest, ACountOfZeroShutsTheLoop)
{
	UZRNBTDecorator_BlackboardLoop* Loop = nullptr;
	UBehaviorTree* Tree = LoopTree(Loop);
	ASSERT_TRUE(Receiver->RunBehaviorTree(Tree));
	Receiver->GetBlackboardComponent()->SetValueAsInt(TEXT("A"), 0);
	Step(10);
	// The refused loop fails the sequence at its first child, so Idle is not reached either,
	// however many frames pass.
	EXPECT_TRUE(Log.IsEmpty());
	// The qualified call gets the base class's text; the loop adds the name of its count key to
	// it.
	EXPECT_EQ(Loop->GetStaticDescription(), Loop->UBTDecorator::GetStaticDescription() + TEXT(": A"));
}

TEST_F(FAITreeTaskTest, AnInfiniteLoopWithATimeoutStopsRepeatingOnceItRanOut)
{
	UZRNBTDecorator_BlackboardLoop* Loop = nullptr;
	UBehaviorTree* Tree = LoopTree(Loop);
	Loop->bInfiniteLoop = true;
	Loop->InfiniteLoopTimeoutTime = 2.f;
	ASSERT_TRUE(Receiver->RunBehaviorTree(Tree));
	// 60 frames are one second here, half of the timeout.
	Step(60);
	EXPECT_EQ(Log.Find(TEXT("Idle")), INDEX_NONE) << "still looping after 1 s";
	// Brings the total to 150 frames or 2.5 seconds, well past the timeout.
	Step(90);
	const int32 IdleAt = Log.Find(TEXT("Idle"));
	ASSERT_NE(IdleAt, INDEX_NONE);
	// About two seconds of one run a frame.
	EXPECT_GE(IdleAt, 110);
	// Two seconds at 60 frames each give about 120 turns; the range leaves room for where the
	// start and the time check fall.
	EXPECT_LE(IdleAt, 125);
	// Idle must be the last entry: with Idle at index 120 the log holds 121.
	EXPECT_EQ(Log.Num(), IdleAt + 1) << "the loop does not start again while Idle runs";
	EXPECT_EQ(Loop->GetStaticDescription(), Loop->UBTDecorator::GetStaticDescription() + TEXT(": loop for 2.0 seconds"));
}

TEST_F(FAITreeTaskTest, AContentTaskHearsItFinishedAndEndsARunOrAnAbortWithOneCall)
{
	UClass* TaskClass = UAITreeTestContentTask::StaticClass();
	TArray<FString> Heard;
	// Overrides are set on the class, not on one object, so they act on each task of this class
	// until they are cleared.
	TaskClass->SetScriptOverride(TEXT("ReceiveExecuteAI"), [](UObject* Self, void*) { CastChecked<UZRNBTTaskBlueprintBase>(Self)->FinishExecuteOrAbort(true); });
	TaskClass->SetScriptOverride(TEXT("ReceiveAbortAI"), [](UObject* Self, void*) { CastChecked<UZRNBTTaskBlueprintBase>(Self)->FinishExecuteOrAbort(false); });
	// Captures the local list by reference, so this override must be gone before the test returns.
	TaskClass->SetScriptOverride(TEXT("ReceiveTaskFinishedAI"), [&Heard](UObject*, void* Params) {
		// Controller, pawn, then the result.
		Heard.Add(FString::FromInt(int32(*reinterpret_cast<const uint8*>(static_cast<uint8*>(Params) + 2 * sizeof(void*)))));
	});
	UAITreeTestContentTask* Task = NewObject<UAITreeTestContentTask>(Comp);
	Task->SetOwner(Receiver);
	// The override finishes with true while the execute call is still open, which makes the call
	// return Succeeded.
	EXPECT_EQ(Task->WrappedExecuteTask(*Comp, nullptr), ER::Succeeded);
	// While aborting the same call ends the abort.
	EXPECT_EQ(Task->WrappedAbortTask(*Comp, nullptr), ER::Aborted);
	// Passes on a failed result by hand, whose enum value is 1.
	Task->WrappedOnTaskFinished(*Comp, nullptr, ER::Failed);
	for (const TCHAR* Event : {TEXT("ReceiveExecuteAI"), TEXT("ReceiveAbortAI"), TEXT("ReceiveTaskFinishedAI")})
	{
		TaskClass->ClearScriptOverride(Event);
	}
	// A single entry also shows that the execute and the abort above did not raise the finished
	// event themselves.
	EXPECT_EQ(Heard, TArray<FString>{TEXT("1")});
}
