#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "PoseableMeshComponent.generated.h"

class USkeletalMeshComponent;
class USkeletalMesh;

// A skinned mesh whose pose is set from outside instead of animated: a copy of another mesh's
// pose stays frozen until the next copy. Its material slots are the mesh's, one per slot.
UCLASS(ClassGroup = (Rendering), meta = (BlueprintSpawnableComponent))
class ENGINE_API UPoseableMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	// Takes the mesh with its material slots; the pose becomes the mesh's reference pose.
	UFUNCTION(BlueprintCallable, Category = "Components|PoseableMesh")
	void SetSkinnedAssetAndUpdate(USkeletalMesh* NewMesh, bool bReinitPose = true);
	USkeletalMesh* GetSkinnedAsset() const { return SkinnedAsset; }

	// Copies the source's pose once, bone by bone of the same name (in the component's space);
	// bones the source lacks keep theirs.
	UFUNCTION(BlueprintCallable, Category = "Components|PoseableMesh")
	void CopyPoseFromSkeletalComponent(const USkeletalMeshComponent* InComponentToCopy);

	// The pose, one component-space transform a bone of the mesh, and how often it was copied.
	const TArray<FTransform>& GetComponentSpacePose() const { return ComponentSpacePose; }
	int32 GetPoseCopyCount() const { return PoseCopyCount; }

	// Makes the component-space pose again from BoneSpaceTransforms, each bone on its parent's;
	// a bone without an entry takes the identity.
	void RefreshBoneTransforms();

	// The pose bone by bone, each relative to its parent, in the mesh's bone order: what callers
	// set before RefreshBoneTransforms. A new mesh starts it at the mesh's reference pose.
	UPROPERTY(Transient)
	TArray<FTransform> BoneSpaceTransforms;

private:
	UPROPERTY(Transient)
	USkeletalMesh* SkinnedAsset = nullptr;
	TArray<FTransform> ComponentSpacePose;
	int32 PoseCopyCount = 0;
};
