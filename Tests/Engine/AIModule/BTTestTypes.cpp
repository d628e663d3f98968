/*
 * Scripted behaviour tree nodes whose answers a test sets and whose calls it can read back,
 * through a string log for tasks and through node memory for the composite. Tasks and conditions
 * answer from plain fields, while the repeat decorator and the composite count in the component's
 * node memory, because one node object may serve several agents at once. Two of the constructors
 * switch on a notification that the matching override depends on.
 */
#include "BTTestTypes.h"

#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Blackboard/BlackboardKeyType_Bool.h"
#include "BehaviorTree/BlackboardComponent.h"

UBTTestTask::UBTTestTask()
{
	bNotifyTaskFinished = true;
}

EBTNodeResult::Type UBTTestTask::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	if (Log != nullptr)
	{
		Log->Add(NodeName + TEXT(" execute"));
	}
	return ExecuteResult;
}

EBTNodeResult::Type UBTTestTask::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	if (Log != nullptr)
	{
		Log->Add(NodeName + TEXT(" abort"));
	}
	return AbortResult;
}

void UBTTestTask::OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult)
{
	if (Log != nullptr)
	{
		Log->Add(FString::Printf(TEXT("%s finished %d"), *NodeName, int32(TaskResult)));
	}
}

UBTTestDecorator::UBTTestDecorator()
{
	NodeName = TEXT("Test Condition");
}

void UBTTestDecorator::SetPass(UBehaviorTreeComponent& OwnerComp, bool bNewPass)
{
	// Stored before the request, because the request evaluates the condition again and has to see
	// the new value.
	bPass = bNewPass;
	ConditionalFlowAbort(OwnerComp, EBTDecoratorAbortRequest::ConditionResultChanged);
}

UBTTestRepeatDecorator::UBTTestRepeatDecorator()
{
	bNotifyDeactivation = true;
}

void UBTTestRepeatDecorator::OnNodeDeactivation(FBTNodeSearchData& SearchData, EBTNodeResult::Type NodeResult)
{
	int32& Runs = *GetNodeMemory<int32>(SearchData);
	// With Repeats at 3 the counter goes to 1 and 2, setting the override both times, then to 3,
	// which ends the activation and resets it. An abort skips the increment and resets it too.
	if (NodeResult != EBTNodeResult::Aborted && ++Runs < Repeats)
	{
		GetParentNode()->SetChildOverride(SearchData, int8(GetChildIndex()));
	}
	else
	{
		Runs = 0;
	}
}

void UBTTestComposite::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const
{
	Super::InitializeMemory(OwnerComp, NodeMemory, InitType);
	FMemory* Record = reinterpret_cast<FMemory*>(NodeMemory + RecordOffset);
	// A restored record keeps its count, so Entered carries on after the tree was away.
	if (InitType == EBTMemoryInit::Initialize)
	{
		Record->Entered = 0;
	}
	Record->LastInit = int32(InitType);
}

int32 UBTTestComposite::GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const
{
	if (PrevChild == BTSpecialChild::NotInitialized)
	{
		reinterpret_cast<FMemory*>(GetNodeMemory<uint8>(SearchData) + RecordOffset)->Entered++;
		return BadChild != INDEX_NONE ? BadChild : (GetChildrenNum() > 0 ? 0 : BTSpecialChild::ReturnToParent);
	}
	if (bCycle)
	{
		// Wraps round whatever the last result was: with two children 0, 1, 0, 1 and so on.
		return (PrevChild + 1) % GetChildrenNum();
	}
	return LastResult == EBTNodeResult::Failed && PrevChild + 1 < GetChildrenNum() ? PrevChild + 1 : BTSpecialChild::ReturnToParent;
}

const UBTTestComposite::FMemory* UBTTestComposite::GetRecord(const UBehaviorTreeComponent& OwnerComp) const
{
	const uint8* Memory = OwnerComp.GetNodeMemory(this, OwnerComp.FindInstanceContainingNode(this));
	return Memory != nullptr ? reinterpret_cast<const FMemory*>(Memory + RecordOffset) : nullptr;
}

bool UBTTestBlackboardDecorator::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBlackboardComponent* Blackboard = OwnerComp.GetBlackboardComponent();
	// An unresolved key carries the invalid ID, which reads as false.
	return Blackboard != nullptr && Blackboard->GetValue<UBlackboardKeyType_Bool>(BlackboardKey.GetSelectedKeyID());
}
