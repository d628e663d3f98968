#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "ZRNRuntimeLandscape.generated.h"

class ULevel;

/**
 * The landscape generated at run time under a biome's rooms. Stands in for the in-house
 * landscape: it keeps only the count of work it has in progress, which unloading its level
 * must wait for.
 */
UCLASS()
class ZRNLANDSCAPE_API AZRNRuntimeLandscape : public AActor
{
	GENERATED_BODY()

public:
	// The first live landscape among the level's actors, or null.
	static AZRNRuntimeLandscape* TryGetInstance(const ULevel* Level);

	bool IsBusy() const { return PendingWorkCount > 0; }
	int32 GetPendingWorkCount() const { return PendingWorkCount; }
	void AddPendingWork() { ++PendingWorkCount; }
	// Never below 0.
	void FinishPendingWork() { PendingWorkCount = FMath::Max(0, PendingWorkCount - 1); }

private:
	int32 PendingWorkCount = 0;
};
