/*
 * Computes one bone's new component-space transform from the current pose and hands it to the base
 * class, which blends it and sets it. Translation and rotation change independently, each by its
 * own mode, and scale is kept.
 */
#include "BoneControllers/AnimNode_ModifyBone.h"

#include "Animation/AnimInstanceProxy.h"

void FAnimNode_ModifyBone::EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms)
{
	// A value that is not finite would spread through every bone below: the pose stays.
	if (Translation.ContainsNaN() || Rotation.ContainsNaN())
	{
		return;
	}
	// The base class calls this only after IsValidToEvaluate held, so the lookup finds a bone.
	const FCompactPoseBoneIndex Index = BoneToModify.GetCompactPoseIndex(Output.AnimInstanceProxy->GetRequiredBones());
	FTransform Transform = Output.Pose.GetComponentSpaceTransform(Index);
	if (TranslationMode == BMM_Replace)
	{
		Transform.SetTranslation(Translation);
	}
	else if (TranslationMode == BMM_Additive)
	{
		Transform.AddToTranslation(Translation);
	}
	if (RotationMode == BMM_Replace)
	{
		Transform.SetRotation(Rotation.Quaternion());
	}
	else if (RotationMode == BMM_Additive)
	{
		// The right-hand factor applies first: the bone's own rotation, then the node's about the
		// component axes.
		Transform.SetRotation(Rotation.Quaternion() * Transform.GetRotation());
	}
	OutBoneTransforms.Emplace(Index, Transform);
}

bool FAnimNode_ModifyBone::IsValidToEvaluate(const FReferenceSkeleton& Skeleton, const FBoneContainer& RequiredBones)
{
	return BoneToModify.IsValidToEvaluate(RequiredBones);
}

void FAnimNode_ModifyBone::InitializeBoneReferences(const FBoneContainer& RequiredBones)
{
	BoneToModify.Initialize(RequiredBones);
}
