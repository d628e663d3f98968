#pragma once

#include "CoreMinimal.h"
#include "Async/TaskGraphInterfaces.h"

struct FAnimInstanceProxy;

// A skeletal mesh component's graph update and evaluation, run inline or as one task on the pool.
// The task writes only the evaluation's own buffer and the proxy; the component takes the buffer
// once it has waited for the task, on the game thread.
struct FSkeletalMeshEvaluation
{
	// Prefilled on the game thread with the mesh's reference pose in component space: bones the
	// evaluation does not compute keep it.
	TArray<FTransform> ComponentSpaceTransforms;
	FGraphEventRef Task;

	// The graph's update, then its pose made component space into ComponentSpaceTransforms.
	void Run(FAnimInstanceProxy& Proxy);
	bool IsRunning() const { return Task.IsValid() && !Task->IsComplete(); }
};
