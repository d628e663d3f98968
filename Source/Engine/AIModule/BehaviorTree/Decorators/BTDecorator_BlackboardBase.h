#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "BTDecorator_BlackboardBase.generated.h"

class UBlackboardComponent;

/**
 * A decorator whose condition reads a blackboard key: while relevant it observes the key and,
 * on a change, asks for the flow abort its mode gives when the condition no longer matches
 * whether its branch runs. A key that does not resolve against the tree's blackboard reads as
 * unset.
 */
UCLASS(Abstract)
class AIMODULE_API UBTDecorator_BlackboardBase : public UBTDecorator
{
	GENERATED_BODY()

public:
	UBTDecorator_BlackboardBase();

	virtual void InitializeFromAsset(UBehaviorTree& Asset) override;
	FName GetSelectedBlackboardKey() const { return BlackboardKey.SelectedKeyName; }

	// A change of an observed key; stops observing once the blackboard runs no tree.
	virtual EBlackboardNotificationResult::Type OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID);

protected:
	virtual void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual void OnCeaseRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;

	UPROPERTY(EditAnywhere, Category = "Blackboard")
	FBlackboardKeySelector BlackboardKey;
};
