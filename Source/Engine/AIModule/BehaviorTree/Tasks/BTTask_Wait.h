/*
 * Declares a wait task whose settings live on the node and whose remaining time lives in per-run
 * memory.
 */
#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTTaskNode.h"
#include "BTTask_Wait.generated.h"

// Succeeds after WaitTime seconds, give or take RandomDeviation.
UCLASS()
class AIMODULE_API UBTTask_Wait : public UBTTaskNode
{
	GENERATED_BODY()

public:
	UBTTask_Wait();

	// Room for the one float that ExecuteTask and TickTask read through NodeMemory; storing more
	// there means raising this size.
	virtual uint16 GetInstanceMemorySize() const override { return sizeof(float); }
	virtual FString GetStaticDescription() const override;

	UPROPERTY(EditAnywhere, Category = "Wait", meta = (ClampMin = "0.0"))
	float WaitTime = 5.f;

	// Zero turns the random part off, giving exactly WaitTime.
	UPROPERTY(EditAnywhere, Category = "Wait", meta = (ClampMin = "0.0"))
	float RandomDeviation = 0.f;

protected:
	virtual EBTNodeResult::Type ExecuteTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) override;
	virtual void TickTask(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override;
};
