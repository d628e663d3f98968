/*
 * Holds a skinned mesh's pose as component-space transforms that change only when a caller asks.
 * Setting a mesh fills the slots, the local pose and the component-space pose; afterwards the pose
 * is either copied from a skeletal component or rebuilt from BoneSpaceTransforms. A copy leaves
 * BoneSpaceTransforms alone, so a later RefreshBoneTransforms replaces the copied pose.
 */
#include "Components/PoseableMeshComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"

void UPoseableMeshComponent::SetSkinnedAssetAndUpdate(USkeletalMesh* NewMesh, bool bReinitPose)
{
	SkinnedAsset = NewMesh;
	OverrideMaterials.Reset();
	ComponentSpacePose.Reset();
	BoneSpaceTransforms.Reset();
	// Everything was emptied above, so a null mesh leaves no slots and no pose.
	if (NewMesh != nullptr)
	{
		for (const FMeshBoneInfo& Bone : NewMesh->Bones)
		{
			BoneSpaceTransforms.Add(Bone.RefPose);
		}
		for (const FSkeletalMaterial& Material : NewMesh->GetMaterials())
		{
			OverrideMaterials.Add(Material.MaterialInterface);
		}
		ComponentSpacePose = NewMesh->GetRefPosesComponentSpace();
	}
	MarkRenderStateDirty();
}

void UPoseableMeshComponent::CopyPoseFromSkeletalComponent(const USkeletalMeshComponent* InComponentToCopy)
{
	const USkeletalMesh* Source = InComponentToCopy != nullptr ? InComponentToCopy->GetSkeletalMeshAsset() : nullptr;
	if (Source == nullptr || SkinnedAsset == nullptr)
	{
		return;
	}
	const FTransform SourceToWorld = InComponentToCopy->GetComponentTransform();
	for (int32 Bone = 0; Bone < SkinnedAsset->Bones.Num() && Bone < ComponentSpacePose.Num(); ++Bone)
	{
		const int32 SourceBone = Source->FindBoneIndex(SkinnedAsset->Bones[Bone].Name);
		if (SourceBone != INDEX_NONE)
		{
			// Taking out the source's own placement keeps the pose independent of where it stands:
			// unrotated and unscaled at X 100, a bone at X 130 is stored at X 30.
			ComponentSpacePose[Bone] = InComponentToCopy->GetBoneTransform(SourceBone).GetRelativeTransform(SourceToWorld);
		}
	}
	++PoseCopyCount;
	MarkRenderStateDirty();
}

void UPoseableMeshComponent::RefreshBoneTransforms()
{
	const int32 Count = SkinnedAsset != nullptr ? SkinnedAsset->Bones.Num() : 0;
	ComponentSpacePose.SetNum(Count, false);
	for (int32 Bone = 0; Bone < Count; ++Bone)
	{
		const FTransform Local = BoneSpaceTransforms.IsValidIndex(Bone) ? BoneSpaceTransforms[Bone] : FTransform::Identity;
		const int32 Parent = SkinnedAsset->Bones[Bone].ParentIndex;
		// Parents come before their children in a mesh's bone order.
		ComponentSpacePose[Bone] = Parent >= 0 && Parent < Bone ? Local * ComponentSpacePose[Parent] : Local;
	}
	MarkRenderStateDirty();
}
