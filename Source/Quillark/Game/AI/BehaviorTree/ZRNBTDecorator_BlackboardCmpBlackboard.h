#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/Decorators/BTDecorator_BlackboardBase.h"
#include "ZRNBTDecorator_BlackboardCmpBlackboard.generated.h"

class UBlackboardComponent;

/**
 * Compares the values of two blackboard keys, read by the first key's kind: a set / not set test
 * of the first key alone, an ordered comparison (OperationType: equal 0, not equal 1, less 2,
 * less or equal 3, greater 4, greater or equal 5), or text equal (0) / not equal (1). False when
 * either key is missing or unset. Watches both keys and asks for a new search on a change.
 */
UCLASS()
class QUILLARK_API UZRNBTDecorator_BlackboardCmpBlackboard : public UBTDecorator_BlackboardBase
{
	GENERATED_BODY()

public:
	UZRNBTDecorator_BlackboardCmpBlackboard();

	virtual void InitializeFromAsset(UBehaviorTree& Asset) override;
	virtual EBlackboardNotificationResult::Type OnBlackboardKeyValueChange(const UBlackboardComponent& Blackboard, FBlackboard::FKey ChangedKeyID) override;
	virtual void DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, TArray<FString>& Values) const override;
	virtual FString GetStaticDescription() const override;

	bool EvaluateOnBlackboard(const UBlackboardComponent& Blackboard) const;

	UPROPERTY(EditAnywhere, Category = "Blackboard")
	FBlackboardKeySelector BlackboardKey2;

	UPROPERTY()
	FString CachedDescription;

	UPROPERTY()
	uint8 OperationType = 0;

	UPROPERTY(EditAnywhere, Category = "FlowControl")
	TEnumAsByte<EBTBlackboardRestart::Type> NotifyObserver = EBTBlackboardRestart::ResultChange;

protected:
	virtual void OnBecomeRelevant(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
};
