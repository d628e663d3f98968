#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTService.h"
#include "BTService_BlueprintBase.generated.h"

class AAIController;
class APawn;

/**
 * A service written in content: one copy per run, hearing activation when its branch becomes
 * relevant, ticks at its interval and deactivation when the branch is left (its latent actions
 * are cancelled then); the AI versions when its owner is an AI controller and content
 * implements them.
 */
UCLASS(Abstract, Blueprintable)
class AIMODULE_API UBTService_BlueprintBase : public UBTService
{
	GENERATED_BODY()

public:
	UBTService_BlueprintBase();

	virtual void SetOwner(AActor* InActorOwner) override;

protected:
	virtual void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveActivation(AActor* OwnerActor);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveDeactivation(AActor* OwnerActor);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTick(AActor* OwnerActor, float DeltaSeconds);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveActivationAI(AAIController* OwnerController, APawn* ControlledPawn);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveDeactivationAI(AAIController* OwnerController, APawn* ControlledPawn);

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTickAI(AAIController* OwnerController, APawn* ControlledPawn, float DeltaSeconds);

	UPROPERTY(Transient)
	AAIController* AIOwner = nullptr;

	UPROPERTY(Transient)
	AActor* ActorOwner = nullptr;

	uint8 ReceiveActivationImplementations : 2;
	uint8 ReceiveDeactivationImplementations : 2;
	uint8 ReceiveTickImplementations : 2;
};
