/*
 * Forwards relevance and tick calls, each behind its bNotify flag, to the object GetNodeInstance
 * picks for the run.
 */
#include "BehaviorTree/BTAuxiliaryNode.h"

UBTAuxiliaryNode::UBTAuxiliaryNode()
{
	// Off by default: a subclass that overrides a handler must also set the matching flag, or the
	// wrapper skips its override.
	bNotifyBecomeRelevant = false;
	bNotifyCeaseRelevant = false;
	bNotifyTick = false;
}

void UBTAuxiliaryNode::WrappedOnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	if (bNotifyBecomeRelevant)
	{
		static_cast<UBTAuxiliaryNode*>(GetNodeInstance(OwnerComp))->OnBecomeRelevant(OwnerComp, NodeMemory);
	}
}

void UBTAuxiliaryNode::WrappedOnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	if (bNotifyCeaseRelevant)
	{
		static_cast<UBTAuxiliaryNode*>(GetNodeInstance(OwnerComp))->OnCeaseRelevant(OwnerComp, NodeMemory);
	}
}

void UBTAuxiliaryNode::WrappedTickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) const
{
	if (bNotifyTick)
	{
		static_cast<UBTAuxiliaryNode*>(GetNodeInstance(OwnerComp))->TickNode(OwnerComp, NodeMemory, DeltaSeconds);
	}
}
