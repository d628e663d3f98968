/*
 * Passes the component's calls on to whichever node GetNodeInstance picks for that component, with
 * tick and finish notices sent only when their flags are set. Latent tasks report back through the
 * two Finish calls.
 */
#include "BehaviorTree/BTTaskNode.h"

#include "BehaviorTree/BehaviorTreeComponent.h"

UBTTaskNode::UBTTaskNode()
{
	bNotifyTick = false;
	bNotifyTaskFinished = false;
}

EBTNodeResult::Type UBTTaskNode::WrappedExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return static_cast<UBTTaskNode*>(GetNodeInstance(OwnerComp))->ExecuteTask(OwnerComp, NodeMemory);
}

EBTNodeResult::Type UBTTaskNode::WrappedAbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	return static_cast<UBTTaskNode*>(GetNodeInstance(OwnerComp))->AbortTask(OwnerComp, NodeMemory);
}

void UBTTaskNode::WrappedTickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) const
{
	// The flag is read on the node this is called on, so a per-run copy that changes its own flag
	// does not alter it.
	if (bNotifyTick)
	{
		static_cast<UBTTaskNode*>(GetNodeInstance(OwnerComp))->TickTask(OwnerComp, NodeMemory, DeltaSeconds);
	}
}

void UBTTaskNode::WrappedOnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult) const
{
	if (bNotifyTaskFinished)
	{
		static_cast<UBTTaskNode*>(GetNodeInstance(OwnerComp))->OnTaskFinished(OwnerComp, NodeMemory, TaskResult);
	}
}

void UBTTaskNode::FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult) const
{
	// A per-run copy may pass itself: the component matches tasks by execution index.
	OwnerComp.OnTaskFinished(this, TaskResult);
}

void UBTTaskNode::FinishLatentAbort(UBehaviorTreeComponent& OwnerComp) const
{
	OwnerComp.OnTaskAbortFinished(this);
}
