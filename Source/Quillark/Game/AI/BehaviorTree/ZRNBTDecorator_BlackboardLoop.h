#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTDecorator.h"
#include "BehaviorTree/BehaviorTreeTypes.h"
#include "ZRNBTDecorator_BlackboardLoop.generated.h"

/**
 * Runs its child again as many times as the integer key NumLoopsKey says (read anew after every
 * pass; 0 or less, or no key, and the child does not run), or, with bInfiniteLoop, for ever, or
 * until InfiniteLoopTimeoutTime seconds passed since the loop was entered (negative: no timeout).
 * The count is 32 bits: any count a key holds is run.
 */
UCLASS()
class QUILLARK_API UZRNBTDecorator_BlackboardLoop : public UBTDecorator
{
	GENERATED_BODY()

public:
	struct FLoopMemory
	{
		int32 SearchId;
		int32 LoopsDone;
		float StartTime;
	};

	UZRNBTDecorator_BlackboardLoop();

	virtual void InitializeFromAsset(UBehaviorTree& Asset) override;
	virtual uint16 GetInstanceMemorySize() const override { return sizeof(FLoopMemory); }
	virtual void DescribeRuntimeValues(const UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, TArray<FString>& Values) const override;
	virtual FString GetStaticDescription() const override;

	UPROPERTY(EditAnywhere, Category = "Loop")
	FBlackboardKeySelector NumLoopsKey;

	UPROPERTY(EditAnywhere, Category = "Loop")
	bool bInfiniteLoop = false;

	UPROPERTY(EditAnywhere, Category = "Loop")
	float InfiniteLoopTimeoutTime = -1.f;

protected:
	virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
	virtual void OnNodeActivation(FBTNodeSearchData& SearchData) override;
	virtual void OnNodeDeactivation(FBTNodeSearchData& SearchData, EBTNodeResult::Type NodeResult) override;

private:
	// The key's current count; 0 without a key or a blackboard.
	int32 ReadCount(const UBehaviorTreeComponent& OwnerComp) const;
};
