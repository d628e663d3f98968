#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTService.h"
#include "BehaviorTree/Decorators/BTDecorator_BlackboardBase.h"
#include "AIBenchmarkTypes.generated.h"

// Passes while its boolean key is true.
UCLASS()
class UBenchmarkBoolDecorator : public UBTDecorator_BlackboardBase
{
	GENERATED_BODY()

public:
	void Configure(FName KeyName, EBTFlowAbortMode::Type Mode)
	{
		BlackboardKey.SelectedKeyName = KeyName;
		FlowAbortMode = Mode;
	}

protected:
	virtual bool CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const override;
};

// Counts its ticks, as a service that reads the world would.
UCLASS()
class UBenchmarkCountingService : public UBTService
{
	GENERATED_BODY()

public:
	UBenchmarkCountingService() { Interval = 0.1f; }

	int32 Ticks = 0;

protected:
	virtual void TickNode(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory, float DeltaSeconds) override { ++Ticks; }
};
