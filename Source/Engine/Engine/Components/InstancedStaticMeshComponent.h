#pragma once

#include "CoreMinimal.h"
#include "Components/StaticMeshComponent.h"
#include "Containers/RecordedCalls.h"
#include "InstancedStaticMeshComponent.generated.h"

// What was asked of an instanced mesh, one entry per instance call.
enum class EInstancedMeshCallKind : uint8
{
	Add,
	Update,
	Remove,
	Clear,
};

struct ENGINE_API FInstancedMeshCall
{
	EInstancedMeshCallKind Kind = EInstancedMeshCallKind::Add;
	int32 InstanceIndex = INDEX_NONE;
	// The instance's transform in the component's space, as stored.
	FTransform Transform;
};

// Many copies of one mesh drawn by one component. Instances are kept in the component's space;
// world-space calls convert with the component's current transform. Nothing is drawn: the
// instances and the (bounded) script of instance calls are kept for the game and tests to read.
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class ENGINE_API UInstancedStaticMeshComponent : public UStaticMeshComponent
{
	GENERATED_BODY()

public:
	UInstancedStaticMeshComponent();
	explicit UInstancedStaticMeshComponent(const FObjectInitializer& ObjectInitializer);

	// The new instance's index.
	UFUNCTION(BlueprintCallable, Category = "Components|InstancedStaticMesh")
	int32 AddInstance(const FTransform& InstanceTransform, bool bWorldSpace = false);
	int32 AddInstanceWorldSpace(const FTransform& WorldTransform) { return AddInstance(WorldTransform, true); }
	// False for an index that holds no instance.
	UFUNCTION(BlueprintCallable, Category = "Components|InstancedStaticMesh")
	bool UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewInstanceTransform, bool bWorldSpace = false, bool bMarkRenderStateDirty = false, bool bTeleport = false);
	UFUNCTION(BlueprintCallable, Category = "Components|InstancedStaticMesh")
	bool RemoveInstance(int32 InstanceIndex);
	// Every listed instance, the indices naming instances before any removal (duplicates and
	// indices that hold none are skipped); false when none was removed.
	UFUNCTION(BlueprintCallable, Category = "Components|InstancedStaticMesh")
	virtual bool RemoveInstances(const TArray<int32>& InstancesToRemove);
	UFUNCTION(BlueprintCallable, Category = "Components|InstancedStaticMesh")
	void ClearInstances();
	UFUNCTION(BlueprintCallable, Category = "Components|InstancedStaticMesh")
	int32 GetInstanceCount() const { return Instances.Num(); }
	UFUNCTION(BlueprintCallable, Category = "Components|InstancedStaticMesh")
	bool GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform, bool bWorldSpace = false) const;
	// Rebuilds the per-instance render data; counted, nothing is drawn.
	void InitPerInstanceRenderData(bool bInitializeFromCurrentData) { ++NumRenderDataBuilds; }
	int32 GetNumRenderDataBuilds() const { return NumRenderDataBuilds; }

	const TRecordedCalls<FInstancedMeshCall>& GetCalls() const { return Calls; }
	void ClearRecording() { Calls.Empty(); }

protected:
	// After every change of the instances.
	virtual void OnInstancesChanged() {}

private:
	FTransform ToLocal(const FTransform& InstanceTransform, bool bWorldSpace) const;
	// bNotify: the change is whole (a batch tells once, at its end).
	void Record(EInstancedMeshCallKind Kind, int32 InstanceIndex, const FTransform& Transform, bool bNotify = true);

	TArray<FTransform> Instances;
	TRecordedCalls<FInstancedMeshCall> Calls{8192};
	int32 NumRenderDataBuilds = 0;
};
