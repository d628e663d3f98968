#include "Components/PoseableMeshComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"

void UPoseableMeshComponent::SetSkinnedAssetAndUpdate(USkeletalMesh* NewMesh, bool bReinitPose)
{
	SkinnedAsset = NewMesh;
	OverrideMaterials.Reset();
	ComponentSpacePose.Reset();
	if (NewMesh != nullptr)
	{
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
			ComponentSpacePose[Bone] = InComponentToCopy->GetBoneTransform(SourceBone).GetRelativeTransform(SourceToWorld);
		}
	}
	++PoseCopyCount;
	MarkRenderStateDirty();
}
