#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTNode.h"
#include "BTTaskNode.generated.h"

class UBTService;

/**
 * A leaf that does the work. ExecuteTask answers at once (Succeeded, Failed) or InProgress,
 * when the task ends later through FinishLatentTask. AbortTask answers Aborted, or InProgress
 * when the abort ends later through FinishLatentAbort; it is called once per abort.
 */
UCLASS(Abstract)
class AIMODULE_API UBTTaskNode : public UBTNode
{
	GENERATED_BODY()

public:
	UBTTaskNode();

	EBTNodeResult::Type WrappedExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
	EBTNodeResult::Type WrappedAbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
	void WrappedTickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) const;
	void WrappedOnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult) const;

	// Ends this task, running in the component, with the result; nothing when it is not running.
	void FinishLatentTask(UBehaviorTreeComponent& OwnerComp, EBTNodeResult::Type TaskResult) const;
	// Ends this task's abort; nothing when it is not being aborted.
	void FinishLatentAbort(UBehaviorTreeComponent& OwnerComp) const;

	bool WantsTick() const { return bNotifyTick; }

	UPROPERTY()
	TArray<UBTService*> Services;

protected:
	virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) { return EBTNodeResult::Succeeded; }
	virtual EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) { return EBTNodeResult::Aborted; }
	virtual void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) {}
	virtual void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult) {}

	uint8 bNotifyTick : 1;
	uint8 bNotifyTaskFinished : 1;
};
