#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BTTask_BlueprintBase.generated.h"

class AAIController;
class APawn;

/**
 * A task written in content: one copy per run, which hears Receive events (the AI versions when
 * its owner is an AI controller and content implements them) and ends through FinishExecute or,
 * while aborting, FinishAbort. A finish reported inside the Receive call is the task's answer at
 * once; one reported later ends the latent task. A task implementing neither execute nor tick
 * fails; one without an abort event is aborted at once. The latent actions it started are
 * cancelled when it ends.
 */
UCLASS(Abstract, Blueprintable)
class AIMODULE_API UBTTask_BlueprintBase : public UBTTaskNode
{
	GENERATED_BODY()

public:
	UBTTask_BlueprintBase();

	virtual void SetOwner(AActor* InActorOwner) override;

	UFUNCTION(BlueprintCallable, Category = "AI|BehaviorTree")
	void FinishExecute(bool bSuccess);

	UFUNCTION(BlueprintCallable, Category = "AI|BehaviorTree")
	void FinishAbort();

	// Whether the owning component runs this task now.
	UFUNCTION(BlueprintPure, Category = "AI|BehaviorTree")
	bool IsTaskExecuting() const;

	UFUNCTION(BlueprintPure, Category = "AI|BehaviorTree")
	bool IsTaskAborting() const { return bIsAborting; }

protected:
	virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual EBTNodeResult::Type AbortTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
	virtual void OnTaskFinished(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, EBTNodeResult::Type TaskResult) override;

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveExecute(AActor* OwnerActor);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveAbort(AActor* OwnerActor);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTick(AActor* OwnerActor, float DeltaSeconds);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveExecuteAI(AAIController* OwnerController, APawn* ControlledPawn);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveAbortAI(AAIController* OwnerController, APawn* ControlledPawn);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTickAI(AAIController* OwnerController, APawn* ControlledPawn, float DeltaSeconds);

	UPROPERTY(Transient)
	AAIController* AIOwner = nullptr;

	UPROPERTY(Transient)
	AActor* ActorOwner = nullptr;

	// The answer of the Receive call in progress, changed by a finish reported inside it.
	EBTNodeResult::Type CurrentCallResult = EBTNodeResult::InProgress;
	// Which versions content implements (FBTNodeBPImplementationHelper bits).
	uint8 ReceiveExecuteImplementations : 2;
	uint8 ReceiveTickImplementations : 2;
	uint8 ReceiveAbortImplementations : 2;
	uint8 bIsAborting : 1;
	// Set while a Receive call runs: a finish is the call's answer rather than a latent end.
	uint8 bStoreFinishResult : 1;
};
