#pragma once

#include "CoreMinimal.h"
#include "BehaviorTree/BTAuxiliaryNode.h"
#include "BTService.generated.h"

/**
 * Work done every Interval seconds (give or take RandomDeviation) while the branch it sits on
 * runs: on a composite, while any of its children does; on a task, while the task does.
 */
UCLASS(Abstract)
class AIMODULE_API UBTService : public UBTAuxiliaryNode
{
	GENERATED_BODY()

public:
	UBTService();

	virtual float GetNextTickInterval() const override;
	virtual bool TicksOnBecomingRelevant() const override { return bCallTickOnSearchStart; }

protected:
	UPROPERTY(EditAnywhere, Category = "Service", meta = (ClampMin = "0.001"))
	float Interval = 0.5f;

	UPROPERTY(EditAnywhere, Category = "Service", meta = (ClampMin = "0.0"))
	float RandomDeviation = 0.1f;

	UPROPERTY(EditAnywhere, Category = "Service")
	bool bCallTickOnSearchStart = false;
};
