#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickHandler.h"
#include "ZRNSimpleComponentAggregateTickHandler.generated.h"

// Ticks actor components through their own TickComponent on the game thread, at each interval,
// in place of their own tick functions.
UCLASS()
class ZRNGAME_API UZRNSimpleComponentAggregateTickHandler : public UZRNAggregateTickHandler
{
	GENERATED_BODY()

public:
	virtual void GameThreadTick(const TZRNAggregateTickObjectView<UObject>& Objects) override;
	virtual UClass* GetObjectClass() const override;
	virtual bool WantsParallelTick() const override { return false; }
};
