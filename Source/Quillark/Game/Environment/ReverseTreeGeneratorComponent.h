#pragma once

#include "CoreMinimal.h"
#include "Async/TaskGraphInterfaces.h"
#include "Pool/ZRNPoolInterface.h"
#include "ZRNActorComponent.h"

#include <atomic>

#include "ReverseTreeGeneratorComponent.generated.h"

class AZRNRuntimeLandscape;
class ATreeGenerator;
class FEvent;
class UMapLandscapeComponent;
class UStaticMesh;
class UStaticMeshComponent;

/**
 * Tidies hand-placed vegetation once the generated map is known: after the runtime landscape is
 * built, the world's tree generator is complete and the map landscape is ready, every instance
 * of the owner's static and instanced static mesh components is judged on a worker task, one
 * component at a time: an instance inside a room or touching a generated tree's trunk goes, the
 * others are optionally set down on the landscape and tilted to it. The worker only decides and
 * waits on an event while the world is not ready; the game thread applies each component's
 * results in one batch (removals highest index first, one cluster-tree build), then the
 * component switches itself off.
 */
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UReverseTreeGeneratorComponent : public UZRNActorComponent, public IZRNPoolInterface
{
	GENERATED_BODY()

public:
	UReverseTreeGeneratorComponent();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void BeginDestroy() override;
	virtual void PoolBeginPlay() override;

	// Whether an instance of Mesh at WorldTransform may stay. Any thread.
	bool IsAcceptable(const UStaticMesh* Mesh, const FTransform& WorldTransform) const;
	// Sets Transform down on the landscape and tilts it to its normal as the flags ask; true when
	// it changed. Any thread.
	bool PlaceOnLandscape(FTransform& Transform, const FBox& MeshBounds) const;

	int32 GetProcessingState() const { return ProcessingState; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trees")
	bool bPlaceOnLandscape = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trees")
	bool bApplyLandscapeNormal = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trees")
	bool bAlwaysAcceptable = false;
	// Rooms whose level is the owner's own do not count.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trees")
	bool bIgnoreOwningLevel = false;
	// Kept for content; every instance of a component is judged in one task.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trees")
	int32 ProcessCountPerTick = 100;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trees")
	float ThresholdTop = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trees")
	float ThresholdBottom = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Trees")
	float LandscapeSampleMultiplier = 0.5f;

	UPROPERTY(Transient)
	TArray<UStaticMeshComponent*> StaticMeshComponents;
	UPROPERTY(Transient)
	ATreeGenerator* TreeGenerator = nullptr;
	UPROPERTY(Transient)
	AZRNRuntimeLandscape* RuntimeLandscape = nullptr;
	UPROPERTY(Transient)
	UMapLandscapeComponent* MapLandscape = nullptr;

protected:
	virtual void BeginPlay() override;

private:
	struct FInstanceUpdate
	{
		int32 Index = INDEX_NONE;
		FTransform Transform;
	};

	void ResetProcessing();
	void FindReferences();
	bool IsWorldReady() const;
	void SetGo(bool bGo);
	// One step of the state machine; false when it left the state as it was.
	bool RunState();
	void Gather();
	void NextComponent();
	void ProcessComponent();
	void ApplyResults(UStaticMeshComponent& Component);
	void ApplyInstanceResults(class UInstancedStaticMeshComponent& Instanced);
	void Finish();
	// The worker's body for the component in work.
	void ProcessTreeInstances(UStaticMeshComponent* Component);
	bool WaitForGo() const;
	void ReleaseTask();

	int32 ProcessingState = 0;
	int32 ComponentIndex = -1;
	std::atomic<int32> Cursor{-1};
	TArray<int32> Removals;
	TArray<FInstanceUpdate> Updates;
	// A plain mesh's decision: hide it, or move it to MoveTo.
	bool bHideComponent = false;
	bool bMoveComponent = false;
	FVector MoveTo = FVector::ZeroVector;
	bool bUpdatesExist = false;
	bool bSavedAutoRebuild = true;
	std::atomic<bool> bGo{false};
	std::atomic<bool> bCancelled{false};
	FEvent* GoEvent = nullptr;
	FGraphEventRef Task;
};
