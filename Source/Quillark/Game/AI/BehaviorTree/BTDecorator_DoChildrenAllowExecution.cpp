/*
 * Finds the composite in the slot this decorator guards and asks, child by child, whether that
 * child's decorators would let it run. The tree's own searches and the tick use the same test, the
 * tick turning a pass into a request for execution.
 */
#include "Game/AI/BehaviorTree/BTDecorator_DoChildrenAllowExecution.h"

#include "BehaviorTree/BTCompositeNode.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "CoreGlobals.h"

UBTDecorator_DoChildrenAllowExecution::UBTDecorator_DoChildrenAllowExecution()
{
	NodeName = TEXT("Do Children Allow Execution");
	bAllowAbortNone = true;
	bAllowAbortLowerPri = true;
	bAllowAbortChildNodes = true;
	FlowAbortMode = EBTFlowAbortMode::None;
	// TickNode is called only with this set; the ticking is what notices a change in the
	// children's decorators.
	bNotifyTick = true;
	bNotifyBecomeRelevant = true;
}

bool UBTDecorator_DoChildrenAllowExecution::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	const UBTCompositeNode* Parent = GetParentNode();
	if (Parent == nullptr || GetChildIndex() < 0 || GetChildIndex() >= Parent->GetChildrenNum())
	{
		return false;
	}
	const UBTCompositeNode* Decorated = Cast<UBTCompositeNode>(Parent->GetChildNode(GetChildIndex()));
	if (Decorated == nullptr)
	{
		return false;
	}
	// The children's decorators are evaluated against the tree instance that holds the composite,
	// so its index is looked up first.
	const int32 InstanceIdx = OwnerComp.FindInstanceContainingNode(Decorated);
	for (int32 Child = 0; Child < Decorated->GetChildrenNum(); ++Child)
	{
		if (Decorated->DoDecoratorsAllowExecution(OwnerComp, InstanceIdx, Child))
		{
			return true;
		}
	}
	return false;
}

void UBTDecorator_DoChildrenAllowExecution::TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	// The frame parity is tested first, so even frames skip the walk over the children.
	if ((GFrameNumber & 1) != 0 && CalculateRawConditionValue(OwnerComp, NodeMemory))
	{
		OwnerComp.RequestExecution(this);
	}
}
