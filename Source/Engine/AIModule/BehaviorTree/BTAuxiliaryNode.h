#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTNode.h"
#include "BTAuxiliaryNode.generated.h"

/**
 * A node that runs beside the tasks (a decorator or a service): it becomes relevant when the
 * branch it belongs to is entered, ceases to be when it is left, and may tick in between; each
 * only when its bNotify flag asks.
 */
UCLASS(Abstract)
class AIMODULE_API UBTAuxiliaryNode : public UBTNode
{
	GENERATED_BODY()

public:
	UBTAuxiliaryNode();

	void WrappedOnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
	void WrappedOnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const;
	void WrappedTickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) const;

	// The slot of the parent composite this node decorates (decorators), or INDEX_NONE.
	int32 GetChildIndex() const { return ChildIndex; }
	bool WantsTick() const { return bNotifyTick; }
	// Seconds until the next tick after one (0: every frame), and whether a tick is due as soon as
	// the node becomes relevant.
	virtual float GetNextTickInterval() const { return 0.f; }
	virtual bool TicksOnBecomingRelevant() const { return false; }

protected:
	virtual void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) {}
	virtual void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) {}
	virtual void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) {}

	uint8 bNotifyBecomeRelevant : 1;
	uint8 bNotifyCeaseRelevant : 1;
	uint8 bNotifyTick : 1;

private:
	friend class UBehaviorTree;
	friend class UBehaviorTreeComponent;

	int32 ChildIndex = INDEX_NONE;
};
