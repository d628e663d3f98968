#include "Animation/BonePose.h"

#include "Engine/SkeletalMesh.h"

void FCompactPose::SetBoneContainer(const FBoneContainer* InBoneContainer)
{
	BoneContainer = InBoneContainer;
	Bones.SetNum(BoneContainer != nullptr ? BoneContainer->GetNumBones() : 0);
}

void FCompactPose::ResetToRefPose()
{
	if (BoneContainer == nullptr)
	{
		Bones.Reset();
		return;
	}
	// The mesh's bone list is read directly: a call a bone through the reference skeleton cost
	// more than the copy. A skeleton index outside the list gives identity, as the skeleton would.
	const USkeletalMesh* Mesh = BoneContainer->GetReferenceSkeleton().GetMesh();
	const FMeshBoneInfo* RefBones = Mesh != nullptr ? Mesh->Bones.GetData() : nullptr;
	const int32 NumRefBones = Mesh != nullptr ? Mesh->Bones.Num() : 0;
	const TArray<int32>& Required = BoneContainer->GetBoneIndicesArray();
	Bones.SetNum(Required.Num());
	for (int32 Index = 0; Index < Bones.Num(); ++Index)
	{
		const int32 SkeletonIndex = Required[Index];
		Bones[Index] = SkeletonIndex >= 0 && SkeletonIndex < NumRefBones ? RefBones[SkeletonIndex].RefPose : FTransform::Identity;
	}
}

void FCompactPose::CopyBonesFrom(const FCompactPose& Other)
{
	if (Other.BoneContainer == BoneContainer && Other.Bones.Num() == Bones.Num())
	{
		Bones = Other.Bones;
		return;
	}
	ResetToRefPose();
}
