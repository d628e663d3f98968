#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTAuxiliaryNode.h"
#include "BTDecorator.generated.h"

/**
 * Guards a child slot of a composite: the slot runs only while CalculateRawConditionValue
 * (inverted by bInverseCondition) holds. With a flow-abort mode, a change of the condition asks the
 * component for a new search: Self stops the decorator's running branch when the condition
 * fails, LowerPriority stops a later branch to run this one when it passes, Both does whichever
 * applies. A mode the decorator does not allow counts as None.
 */
UCLASS(Abstract)
class AIMODULE_API UBTDecorator : public UBTAuxiliaryNode
{
	GENERATED_BODY()

public:
	UBTDecorator();

	// The condition with the inversion applied.
	bool WrappedCanExecute(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
	void WrappedOnNodeActivation(FBTNodeSearchData& SearchData) const;
	void WrappedOnNodeDeactivation(FBTNodeSearchData& SearchData, EBTNodeResult::Type NodeResult) const;

	EBTFlowAbortMode::Type GetFlowAbortMode() const;
	bool IsInversed() const { return bInverseCondition; }
	bool WantsActivationNotify() const { return bNotifyActivation; }
	bool WantsDeactivationNotify() const { return bNotifyDeactivation; }
	virtual FString GetStaticDescription() const override;

protected:
	virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const { return true; }
	// Inside a search, as the decorated slot starts and when it ended with the result.
	virtual void OnNodeActivation(FBTNodeSearchData& SearchData) {}
	virtual void OnNodeDeactivation(FBTNodeSearchData& SearchData, EBTNodeResult::Type NodeResult) {}
	// Asks for a search when the condition no longer matches whether the branch runs (or, with
	// ConditionPassing, also to start the running branch over when it still passes).
	void ConditionalFlowAbort(UBehaviorTreeComponent& OwnerComp, EBTDecoratorAbortRequest::Type RequestMode) const;

	UPROPERTY(EditAnywhere, Category = "Condition")
	bool bInverseCondition = false;

	UPROPERTY(EditAnywhere, Category = "FlowControl")
	TEnumAsByte<EBTFlowAbortMode::Type> FlowAbortMode = EBTFlowAbortMode::None;

	uint8 bAllowAbortNone : 1;
	uint8 bAllowAbortLowerPri : 1;
	uint8 bAllowAbortChildNodes : 1;
	uint8 bNotifyActivation : 1;
	uint8 bNotifyDeactivation : 1;
};
