/*
 * Runs a task whose execute, tick and abort steps are events written in content. ExecuteTask and
 * AbortTask preset CurrentCallResult, call the event and return whatever the result has become.
 * FinishExecute and FinishAbort either change that result, while bStoreFinishResult is set, or end
 * the latent task through the owning component. bIsAborting decides which of the two may end it.
 */
#include "BehaviorTree/Tasks/BTTask_BlueprintBase.h"

#include "AIController.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/BlueprintNodeHelpers.h"

UBTTask_BlueprintBase::UBTTask_BlueprintBase()
{
	// Flags, result and owners are members, so runs sharing one node would overwrite each other's
	// state.
	bCreateNodeInstance = true;
	bIsAborting = false;
	bStoreFinishResult = false;
	ReceiveExecuteImplementations = FBTNodeBPImplementationHelper::CheckEventImplementationVersion(TEXT("ReceiveExecute"), TEXT("ReceiveExecuteAI"), *this);
	ReceiveTickImplementations = FBTNodeBPImplementationHelper::CheckEventImplementationVersion(TEXT("ReceiveTick"), TEXT("ReceiveTickAI"), *this);
	ReceiveAbortImplementations = FBTNodeBPImplementationHelper::CheckEventImplementationVersion(TEXT("ReceiveAbort"), TEXT("ReceiveAbortAI"), *this);
	bNotifyTick = ReceiveTickImplementations != FBTNodeBPImplementationHelper::NoImplementation;
	// Needed for OnTaskFinished to be called, which cancels leftover latent actions.
	bNotifyTaskFinished = true;
}

void UBTTask_BlueprintBase::SetOwner(AActor* InActorOwner)
{
	ActorOwner = InActorOwner;
	AIOwner = Cast<AAIController>(InActorOwner);
}

EBTNodeResult::Type UBTTask_BlueprintBase::ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// Without execute or tick events nothing could ever finish the task.
	CurrentCallResult = (ReceiveExecuteImplementations != 0 || ReceiveTickImplementations != 0) ? EBTNodeResult::InProgress : EBTNodeResult::Failed;
	bIsAborting = false;
	if (ReceiveExecuteImplementations != 0)
	{
		// From here until it is cleared, FinishExecute writes CurrentCallResult instead of ending
		// a latent task that has not been reported as in progress yet.
		bStoreFinishResult = true;
		if (AIOwner != nullptr && (ReceiveExecuteImplementations & FBTNodeBPImplementationHelper::AISpecific))
		{
			ReceiveExecuteAI(AIOwner, AIOwner->GetPawn());
		}
		else if (ReceiveExecuteImplementations & FBTNodeBPImplementationHelper::Generic)
		{
			ReceiveExecute(ActorOwner);
		}
		bStoreFinishResult = false;
	}
	// Still InProgress if the event did not finish; a later FinishExecute, from a tick or after a
	// delay, then ends the task.
	return CurrentCallResult;
}

EBTNodeResult::Type UBTTask_BlueprintBase::AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory)
{
	// Set before the event runs, so IsTaskAborting is already true inside it and later
	// FinishExecute calls are ignored.
	bIsAborting = true;
	CurrentCallResult = ReceiveAbortImplementations != 0 ? EBTNodeResult::InProgress : EBTNodeResult::Aborted;
	if (ReceiveAbortImplementations != 0)
	{
		bStoreFinishResult = true;
		if (AIOwner != nullptr && (ReceiveAbortImplementations & FBTNodeBPImplementationHelper::AISpecific))
		{
			ReceiveAbortAI(AIOwner, AIOwner->GetPawn());
		}
		else if (ReceiveAbortImplementations & FBTNodeBPImplementationHelper::Generic)
		{
			ReceiveAbort(ActorOwner);
		}
		bStoreFinishResult = false;
	}
	// An abort that ends later keeps its latent actions until it calls FinishAbort.
	if (CurrentCallResult == EBTNodeResult::Aborted)
	{
		BlueprintNodeHelpers::AbortLatentActions(OwnerComp, *this);
	}
	return CurrentCallResult;
}

void UBTTask_BlueprintBase::TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds)
{
	if (AIOwner != nullptr && (ReceiveTickImplementations & FBTNodeBPImplementationHelper::AISpecific))
	{
		ReceiveTickAI(AIOwner, AIOwner->GetPawn(), DeltaSeconds);
	}
	else if (ReceiveTickImplementations & FBTNodeBPImplementationHelper::Generic)
	{
		ReceiveTick(ActorOwner, DeltaSeconds);
	}
}

void UBTTask_BlueprintBase::OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult)
{
	// Catches delays still pending when the task ends, which would otherwise resume in a finished
	// task.
	BlueprintNodeHelpers::AbortLatentActions(OwnerComp, *this);
}

void UBTTask_BlueprintBase::FinishExecute(bool bSuccess)
{
	// The copy made for a run has the component as its outer; with any other outer a late finish
	// does nothing.
	UBehaviorTreeComponent* OwnerComp = Cast<UBehaviorTreeComponent>(GetOuter());
	const EBTNodeResult::Type Result = bSuccess ? EBTNodeResult::Succeeded : EBTNodeResult::Failed;
	if (bStoreFinishResult)
	{
		CurrentCallResult = Result;
	}
	else if (OwnerComp != nullptr && !bIsAborting)
	{
		// Reached only outside an execute or abort event; a tick that finishes the task comes
		// through here.
		FinishLatentTask(*OwnerComp, Result);
	}
}

void UBTTask_BlueprintBase::FinishAbort()
{
	UBehaviorTreeComponent* OwnerComp = Cast<UBehaviorTreeComponent>(GetOuter());
	if (bStoreFinishResult)
	{
		CurrentCallResult = EBTNodeResult::Aborted;
	}
	else if (OwnerComp != nullptr && bIsAborting)
	{
		// Ignored unless an abort is under way, so a stray FinishAbort cannot end a normally
		// running task.
		FinishLatentAbort(*OwnerComp);
	}
}

bool UBTTask_BlueprintBase::IsTaskExecuting() const
{
	const UBehaviorTreeComponent* OwnerComp = Cast<UBehaviorTreeComponent>(GetOuter());
	return OwnerComp != nullptr && OwnerComp->GetTaskStatus(this) == EBTTaskStatus::Active;
}
