#include "Animation/BonePose.h"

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
	const FReferenceSkeleton& Skeleton = BoneContainer->GetReferenceSkeleton();
	Bones.SetNum(BoneContainer->GetNumBones());
	for (int32 Index = 0; Index < Bones.Num(); ++Index)
	{
		Bones[Index] = Skeleton.GetRefBonePose(BoneContainer->GetSkeletonIndex(FCompactPoseBoneIndex(Index)));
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
