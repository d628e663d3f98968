#pragma once

#include "CoreMinimal.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "HierarchicalInstancedStaticMeshComponent.generated.h"

// Instances grouped under a cluster tree for culling. Nothing is culled here: the component keeps
// whether its tree is out of date and counts the builds, so callers that batch instance changes
// can be checked to build it once.
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class ENGINE_API UHierarchicalInstancedStaticMeshComponent : public UInstancedStaticMeshComponent
{
	GENERATED_BODY()

public:
	UHierarchicalInstancedStaticMeshComponent();
	explicit UHierarchicalInstancedStaticMeshComponent(const FObjectInitializer& ObjectInitializer);

	// Builds the tree when an instance changed since the last build (or always with
	// bForceUpdate); true when it built.
	bool BuildTreeIfOutdated(bool bAsync, bool bForceUpdate);
	bool IsTreeFullyBuilt() const { return !bTreeOutdated; }
	int32 GetNumTreeBuilds() const { return NumTreeBuilds; }
	int32 GetNumAsyncTreeBuilds() const { return NumAsyncTreeBuilds; }

	// Every instance change builds the tree at once; callers that add many switch it off and
	// build once.
	UPROPERTY(EditAnywhere, Category = "Culling")
	bool bAutoRebuildTreeOnInstanceChanges = true;

protected:
	virtual void OnInstancesChanged() override;

private:
	bool bTreeOutdated = false;
	int32 NumTreeBuilds = 0;
	int32 NumAsyncTreeBuilds = 0;
};
