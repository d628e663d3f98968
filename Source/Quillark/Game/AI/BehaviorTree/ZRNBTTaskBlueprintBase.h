#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Tasks/BTTask_BlueprintBase.h"
#include "ZRNBTTaskBlueprintBase.generated.h"

class AAIController;
class APawn;

/**
 * The content task base of the game's trees: content hears when the task finished (the AI
 * version when its owner is an AI controller and content implements it), and ends a run or an
 * abort with one call. An abort without an abort event ends at once and cancels the task's
 * latent actions; one whose event finishes later keeps them until it does.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UZRNBTTaskBlueprintBase : public UBTTask_BlueprintBase
{
	GENERATED_BODY()

public:
	UZRNBTTaskBlueprintBase();

	// FinishAbort while aborting, else FinishExecute.
	UFUNCTION(BlueprintCallable, Category = "AI|BehaviorTree")
	void FinishExecuteOrAbort(bool bSuccess);

protected:
	virtual void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult) override;

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTaskFinished(AActor* OwnerActor, EBTNodeResult::Type TaskResult);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTaskFinishedAI(AAIController* OwnerController, APawn* ControlledPawn, EBTNodeResult::Type TaskResult);

	// Which task-finished events content implements (bit 0 the generic one, bit 1 the AI one).
	uint8 ReceiveTaskFinishedImplementations : 2;
};
