#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTDecorator.h"
#include "BTDecorator_DoChildrenAllowExecution.generated.h"

/**
 * Passes while at least one child of the composite it decorates could run, judged by that
 * child's own decorators; false on a slot that holds a task or nothing. Every second frame, while
 * relevant, a passing check asks the tree for a new search, so a branch whose options were all
 * shut is tried again once one opens.
 */
UCLASS()
class QUILLARK_API UBTDecorator_DoChildrenAllowExecution : public UBTDecorator
{
	GENERATED_BODY()

public:
	UBTDecorator_DoChildrenAllowExecution();

protected:
	virtual void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
	virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
};
