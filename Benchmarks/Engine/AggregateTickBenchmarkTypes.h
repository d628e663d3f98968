#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandler.h"
#include "AggregateTickBenchmarkTypes.generated.h"

// Objects with nothing to do when due: what is measured is the service's own game-thread cost.
UCLASS()
class UAggregateTickIdleHandler : public UZRNAggregateTickHandler
{
	GENERATED_BODY()

public:
	virtual bool WantsParallelTick() const override { return false; }
};

// A parallel pass with an empty body: what is measured is the hand-out to the workers.
UCLASS()
class UAggregateTickEmptyParallelHandler : public UZRNAggregateTickHandler
{
	GENERATED_BODY()

public:
	virtual void ParallelTick(const TZRNAggregateTickObjectView<UObject>& Objects) override {}
	virtual bool WantsGameThreadTick() const override { return false; }
};
