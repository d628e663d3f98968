/*
 * Picks which finished event content hears from flags gathered at construction, and routes one
 * finish call by the task's abort state.
 */
#include "Game/AI/BehaviorTree/ZRNBTTaskBlueprintBase.h"

#include "AIController.h"
#include "BehaviorTree/BlueprintNodeHelpers.h"

UZRNBTTaskBlueprintBase::UZRNBTTaskBlueprintBase()
{
	ReceiveTaskFinishedImplementations = FBTNodeBPImplementationHelper::CheckEventImplementationVersion(TEXT("ReceiveTaskFinished"), TEXT("ReceiveTaskFinishedAI"), *this);
}

void UZRNBTTaskBlueprintBase::FinishExecuteOrAbort(bool bSuccess)
{
	// bSuccess is dropped here, since an abort ends without a success or failure.
	if (bIsAborting)
	{
		FinishAbort();
	}
	else
	{
		FinishExecute(bSuccess);
	}
}

void UZRNBTTaskBlueprintBase::OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult)
{
	// The AI event wins when content implements both, so content never hears one finish twice.
	if (AIOwner != nullptr && (ReceiveTaskFinishedImplementations & FBTNodeBPImplementationHelper::AISpecific))
	{
		ReceiveTaskFinishedAI(AIOwner, AIOwner->GetPawn(), TaskResult);
	}
	else if (ReceiveTaskFinishedImplementations & FBTNodeBPImplementationHelper::Generic)
	{
		ReceiveTaskFinished(ActorOwner, TaskResult);
	}
	Super::OnTaskFinished(OwnerComp, NodeMemory, TaskResult);
}
