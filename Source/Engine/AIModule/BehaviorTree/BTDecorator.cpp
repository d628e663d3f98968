/*
 * Evaluates a decorator's condition and turns a mismatch with the running branch into a request to
 * the component. The Wrapped calls go through GetNodeInstance, so a node with its own object per
 * run is asked there. ConditionalFlowAbort reads the condition through WrappedCanExecute,
 * inversion included, as the composite's slot test does.
 */
#include "BehaviorTree/BTDecorator.h"

#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BehaviorTreeComponent.h"

UBTDecorator::UBTDecorator()
{
	bAllowAbortNone = true;
	bAllowAbortLowerPri = true;
	bAllowAbortChildNodes = true;
	bNotifyActivation = false;
	bNotifyDeactivation = false;
}

bool UBTDecorator::WrappedCanExecute(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBTDecorator* Node = static_cast<const UBTDecorator*>(GetNodeInstance(OwnerComp));
	// The inequality acts as an exclusive or: with inversion on, a raw true becomes false and a
	// raw false becomes true.
	return Node->CalculateRawConditionValue(const_cast<UBehaviorTreeComponent&>(OwnerComp), NodeMemory) != bInverseCondition;
}

void UBTDecorator::WrappedOnNodeActivation(FBTNodeSearchData& SearchData) const
{
	static_cast<UBTDecorator*>(GetNodeInstance(SearchData.OwnerComp))->OnNodeActivation(SearchData);
}

void UBTDecorator::WrappedOnNodeDeactivation(FBTNodeSearchData& SearchData, EBTNodeResult::Type NodeResult) const
{
	static_cast<UBTDecorator*>(GetNodeInstance(SearchData.OwnerComp))->OnNodeDeactivation(SearchData, NodeResult);
}

EBTFlowAbortMode::Type UBTDecorator::GetFlowAbortMode() const
{
	const EBTFlowAbortMode::Type Mode = FlowAbortMode;
	// Both needs the two permissions together; with just one granted the mode falls back to None,
	// not to the permitted half.
	const bool bAllowed = Mode == EBTFlowAbortMode::None || (Mode == EBTFlowAbortMode::LowerPriority && bAllowAbortLowerPri)
		|| (Mode == EBTFlowAbortMode::Self && bAllowAbortChildNodes) || (Mode == EBTFlowAbortMode::Both && bAllowAbortLowerPri && bAllowAbortChildNodes);
	return bAllowed ? Mode : EBTFlowAbortMode::None;
}

FString UBTDecorator::GetStaticDescription() const
{
	// Indexed by the mode value, so the names must keep the order of EBTFlowAbortMode.
	static const TCHAR* const ModeNames[] = {TEXT("none"), TEXT("lower priority"), TEXT("self"), TEXT("both")};
	TArray<FString> Notes;
	if (GetFlowAbortMode() != EBTFlowAbortMode::None)
	{
		Notes.Add(FString::Printf(TEXT("aborts %s"), ModeNames[GetFlowAbortMode()]));
	}
	if (bInverseCondition)
	{
		Notes.Add(TEXT("inversed"));
	}
	const FString Prefix = Notes.Num() > 0 ? FString::Printf(TEXT("( %s )\n"), *FString::Join(Notes, TEXT(", "))) : FString();
	return Prefix + GetNodeName();
}

void UBTDecorator::ConditionalFlowAbort(UBehaviorTreeComponent& OwnerComp, EBTDecoratorAbortRequest::Type RequestMode) const
{
	const int32 InstanceIdx = OwnerComp.FindInstanceContainingNode(this);
	if (GetParentNode() == nullptr || InstanceIdx == INDEX_NONE)
	{
		return;
	}
	const bool bIsExecutingBranch = OwnerComp.IsExecutingBranch(this, GetChildIndex());
	const bool bPass = WrappedCanExecute(OwnerComp, OwnerComp.GetNodeMemory(this, InstanceIdx));
	// Running but failing, or passing but not running, asks for a search; when the two agree, only
	// the restart below remains possible.
	if (bIsExecutingBranch != bPass)
	{
		OwnerComp.RequestExecution(this);
	}
	else if (bIsExecutingBranch && RequestMode == EBTDecoratorAbortRequest::ConditionPassing && GetFlowAbortMode() != EBTFlowAbortMode::None)
	{
		// Reached only while the branch runs and still passes, so this starts it over rather than
		// switching branches.
		OwnerComp.RequestBranchRestart(this);
	}
}
