#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "ZRNRuntimeLandscape.generated.h"

class ULevel;
class UZRNRuntimeLandscapeModifierComponent;

/**
 * The landscape generated at run time under a biome's rooms. Stands in for the in-house
 * landscape: it is a flat heightfield at the actor's height that reshapes nothing. It counts the
 * work it has in progress (unloading its level and the game's readiness wait on it) and applies a
 * queued modifier ZRN.Landscape.SimulatedApplyFrames updates after it was queued, marking it built.
 * The count is atomic because worker threads read it; everything else runs on the game thread.
 */
UCLASS()
class ZRNLANDSCAPE_API AZRNRuntimeLandscape : public AActor
{
	GENERATED_BODY()

public:
	AZRNRuntimeLandscape();

	// The first live landscape among the level's actors, or null.
	static AZRNRuntimeLandscape* TryGetInstance(const ULevel* Level);
	// The first live landscape among the world's levels, or null.
	static AZRNRuntimeLandscape* TryGetInstance(const UObject* WorldContextObject);

	bool IsBusy() const { return GetPendingWorkCount() > 0; }
	int32 GetPendingWorkCount() const { return PendingWorkCount.load(); }
	void AddPendingWork() { ++PendingWorkCount; }
	// Never below 0.
	void FinishPendingWork();

	// Nothing in progress and no modifier waiting to be applied: the landscape stands as built.
	// Game thread.
	bool HasCompletedBuild() const { return GetPendingWorkCount() == 0 && Queue.IsEmpty(); }

	// Queues a modifier for the next application; a modifier already queued starts its wait again.
	void QueueModifier(UZRNRuntimeLandscapeModifierComponent* Modifier);

	// Every modifier of the landscape's world is applied again, as after an edit.
	UFUNCTION(BlueprintCallable, Category = "Landscape")
	void RefreshLandscape();

	// The landscape's height under Point over a disc of Radius; its normal when asked.
	float GetSampledHeight(const FVector& Point, float Radius, FVector* OutNormal = nullptr) const;

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;

private:
	struct FQueuedModifier
	{
		TWeakObjectPtr<UZRNRuntimeLandscapeModifierComponent> Modifier;
		int32 UpdatesSeen = 0;
	};

	std::atomic<int32> PendingWorkCount{0};
	TArray<FQueuedModifier> Queue;
};
