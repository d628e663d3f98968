#pragma once

#include "CoreMinimal.h"
#include "AggregateTick/ZRNAggregateTickObjectView.h"
#include "UObject/Object.h"
#include "ZRNAggregateTickHandler.generated.h"

// Ticks many objects of one kind together. In its tick group the manager runs the parallel pass
// first, spread over the task pool's workers in slices (each call gets its own slice, several
// run at once: touch only those objects and read shared state copied before the pass), then the
// game-thread pass over every object due.
UCLASS(Abstract)
class ZRNGAME_API UZRNAggregateTickHandler : public UObject
{
	GENERATED_BODY()

public:
	// On the game thread just before the workers start on a pass with objects: copy here what
	// the parallel pass reads of the world (the listener's position), so no worker reads the live
	// value.
	virtual void PrepareParallelTick(float DeltaTime) {}
	virtual void ParallelTick(const TZRNAggregateTickObjectView<UObject>& Objects) {}
	virtual void GameThreadTick(const TZRNAggregateTickObjectView<UObject>& Objects) {}

	// The class every object registered with the handler must be of.
	virtual UClass* GetObjectClass() const { return UObject::StaticClass(); }
	// Whether a new registration starts with each pass enabled.
	virtual bool WantsParallelTick() const { return true; }
	virtual bool WantsGameThreadTick() const { return true; }
};
