/*
 * Picks the child a composite runs next and keeps the record of it. FindChildToExecute drives the
 * search: it takes a candidate from GetNextChild, tests the slot's decorators, and either
 * activates the child or counts it as failed and asks again. GetNextChild weighs the step cap, a
 * pending branch switch and a child override before it consults GetNextChildHandler. The node is
 * shared between runs, so the current and override child live in node memory. Nodes are matched to
 * slots by ranges of execution indices.
 */
#include "BehaviorTree/BTCompositeNode.h"

#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BehaviorTree/BehaviorTreeComponent.h"

void UBTCompositeNode::InitializeMemory(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTMemoryInit::Type InitType) const
{
	FBTCompositeMemory* Memory = reinterpret_cast<FBTCompositeMemory*>(NodeMemory);
	// Both fields are reset whatever the InitType, so a restored subtree also begins with no
	// current child and no pending override.
	Memory->CurrentChild = BTSpecialChild::NotInitialized;
	Memory->OverrideChild = BTSpecialChild::NotInitialized;
}

int32 UBTCompositeNode::GetNextChildHandler(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const
{
	return BTSpecialChild::ReturnToParent;
}

int32 UBTCompositeNode::GetNextChild(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type LastResult) const
{
	// The count lives in SearchData, so composites visited by one search share the cap. With
	// MaxSteps 3, the fourth step is refused; with 0 there is no cap.
	if (SearchData.MaxSteps > 0 && ++SearchData.Steps > SearchData.MaxSteps)
	{
		SearchData.bCapReached = true;
		return BTSpecialChild::ReturnToParent;
	}
	FBTCompositeMemory* Memory = GetNodeMemory<FBTCompositeMemory>(SearchData);
	const UBTDecorator* Start = SearchData.SearchStart;
	int32 Next;
	// Taken only on entering a composite whose branch holds the start decorator. With own index 4
	// and last index 9, a decorator at 7 qualifies and one at 12 does not.
	if (PrevChild == BTSpecialChild::NotInitialized && Start != nullptr && Start->GetExecutionIndex() > GetExecutionIndex()
		&& Start->GetExecutionIndex() <= LastExecutionIndex)
	{
		// A switch to a higher-priority branch goes straight down to the decorator asking for it.
		if (Start->GetParentNode() == this)
		{
			Next = Start->GetChildIndex();
			// The descent has arrived; clearing this returns later steps to the composites' own
			// order.
			SearchData.SearchStart = nullptr;
		}
		else
		{
			// The decorator lies deeper, so SearchStart stays set for the composite below to
			// continue the descent.
			Next = GetChildContaining(Start->GetExecutionIndex());
		}
	}
	else if (Memory->OverrideChild != BTSpecialChild::NotInitialized)
	{
		Next = Memory->OverrideChild;
		// An override serves one step; without the reset each later step would pick the same child
		// again.
		Memory->OverrideChild = BTSpecialChild::NotInitialized;
	}
	else
	{
		Next = GetNextChildHandler(SearchData, PrevChild, LastResult);
	}
	if (Next != BTSpecialChild::ReturnToParent && !Children.IsValidIndex(Next))
	{
		if (!bWarnedBadChildIndex)
		{
			// The flag sits on the node object, not in its memory, so the warning comes once per
			// node rather than once per run.
			bWarnedBadChildIndex = true;
			UE_LOG(LogBehaviorTree, Warning, TEXT("%s chose child %d of %d; it returns to its parent instead"), *GetNodeName(), Next, Children.Num());
		}
		Next = BTSpecialChild::ReturnToParent;
	}
	return Next;
}

int32 UBTCompositeNode::FindChildToExecute(FBTNodeSearchData& SearchData, int32 PrevChild, EBTNodeResult::Type& LastResult) const
{
	int32 ChildIdx = GetNextChild(SearchData, PrevChild, LastResult);
	while (ChildIdx >= 0)
	{
		// Tested before the decorators, so a child at or past the limit is not even asked. With
		// SearchEnd 8, a child starting at 7 is still considered and one starting at 8 ends the
		// search.
		if (SearchData.SearchEnd != INDEX_NONE && GetChildExecutionIndex(ChildIdx) >= SearchData.SearchEnd)
		{
			SearchData.bSearchEndReached = true;
			return BTSpecialChild::ReturnToParent;
		}
		if (GetChildNode(ChildIdx) != nullptr && DoDecoratorsAllowExecution(SearchData.OwnerComp, SearchData.InstanceIdx, ChildIdx))
		{
			OnChildActivation(SearchData, ChildIdx);
			return ChildIdx;
		}
		// A refused or empty slot reaches the handler as a failure. LastResult is a reference, so
		// the caller also sees Failed when no other child is found.
		LastResult = EBTNodeResult::Failed;
		ChildIdx = GetNextChild(SearchData, ChildIdx, LastResult);
	}
	return BTSpecialChild::ReturnToParent;
}

bool UBTCompositeNode::DoDecoratorsAllowExecution(UBehaviorTreeComponent& OwnerComp, int32 InstanceIdx, int32 ChildIdx) const
{
	if (!Children.IsValidIndex(ChildIdx))
	{
		return false;
	}
	for (const UBTDecorator* Decorator : Children[ChildIdx].Decorators)
	{
		// Stops at the first refusal, so later decorators may go unasked; a slot without
		// decorators is allowed.
		if (Decorator != nullptr && !Decorator->WrappedCanExecute(OwnerComp, OwnerComp.GetNodeMemory(Decorator, InstanceIdx)))
		{
			return false;
		}
	}
	return true;
}

void UBTCompositeNode::SetChildOverride(FBTNodeSearchData& SearchData, int8 Index) const
{
	// Other values are ignored, NotInitialized among them, so a pending override cannot be
	// withdrawn through this method.
	if (Children.IsValidIndex(Index) || Index == BTSpecialChild::ReturnToParent)
	{
		GetNodeMemory<FBTCompositeMemory>(SearchData)->OverrideChild = Index;
	}
}

void UBTCompositeNode::OnChildActivation(FBTNodeSearchData& SearchData, int32 ChildIndex) const
{
	// The decorators hear of the activation before the current child changes, so they can tell
	// a child run again (a loop) from one entered afresh.
	for (const UBTDecorator* Decorator : Children[ChildIndex].Decorators)
	{
		if (Decorator != nullptr && Decorator->WantsActivationNotify())
		{
			Decorator->WrappedOnNodeActivation(SearchData);
		}
	}
	GetNodeMemory<FBTCompositeMemory>(SearchData)->CurrentChild = int8(ChildIndex);
}

void UBTCompositeNode::OnChildDeactivation(FBTNodeSearchData& SearchData, int32 ChildIndex, EBTNodeResult::Type NodeResult) const
{
	if (!Children.IsValidIndex(ChildIndex))
	{
		return;
	}
	for (const UBTDecorator* Decorator : Children[ChildIndex].Decorators)
	{
		if (Decorator != nullptr && Decorator->WantsDeactivationNotify())
		{
			Decorator->WrappedOnNodeDeactivation(SearchData, NodeResult);
		}
	}
}

UBTNode* UBTCompositeNode::GetChildNode(int32 Index) const
{
	if (!Children.IsValidIndex(Index))
	{
		return nullptr;
	}
	return Children[Index].ChildComposite != nullptr ? static_cast<UBTNode*>(Children[Index].ChildComposite) : Children[Index].ChildTask;
}

int32 UBTCompositeNode::GetChildIndex(const UBTNode& ChildNode) const
{
	if (ChildNode.GetParentNode() != this || ChildNode.GetExecutionIndex() <= GetExecutionIndex())
	{
		return INDEX_NONE;
	}
	return GetChildContaining(ChildNode.GetExecutionIndex());
}

uint16 UBTCompositeNode::GetChildExecutionIndex(int32 Index) const
{
	if (!Children.IsValidIndex(Index))
	{
		// Also ends the recursion below when the trailing slots are empty.
		return uint16(LastExecutionIndex + 1);
	}
	const FBTCompositeChild& Child = Children[Index];
	for (const UBTDecorator* Decorator : Child.Decorators)
	{
		if (Decorator != nullptr)
		{
			return Decorator->GetExecutionIndex();
		}
	}
	const UBTNode* Node = GetChildNode(Index);
	// An empty slot takes the place of the next one.
	return Node != nullptr ? Node->GetExecutionIndex() : GetChildExecutionIndex(Index + 1);
}

uint16 UBTCompositeNode::GetChildBranchLastIndex(int32 Index) const
{
	// Slots starting at 5 and 9 give the first one the range 5 to 8. An empty slot shares its
	// start with the next, so its end falls before its start and GetChildContaining passes over
	// it.
	return Index + 1 < Children.Num() ? uint16(GetChildExecutionIndex(Index + 1) - 1) : LastExecutionIndex;
}

int32 UBTCompositeNode::GetChildContaining(uint16 ExecutionIndex) const
{
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		if (ExecutionIndex >= GetChildExecutionIndex(Index) && ExecutionIndex <= GetChildBranchLastIndex(Index))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 UBTCompositeNode::GetCurrentChild(const UBehaviorTreeComponent& OwnerComp, int32 InstanceIdx) const
{
	const uint8* Memory = OwnerComp.GetNodeMemory(this, InstanceIdx);
	// Without memory there is no record to read, which is answered like a composite that has
	// started no child.
	return Memory != nullptr ? reinterpret_cast<const FBTCompositeMemory*>(Memory)->CurrentChild : BTSpecialChild::NotInitialized;
}

bool UBTCompositeNode::NoteSearchCapReached() const
{
	// Read before it is set, so only the first call on this node object answers true, whichever
	// run makes it.
	const bool bFirst = !bReportedSearchCap;
	bReportedSearchCap = true;
	return bFirst;
}
