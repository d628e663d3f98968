/*
 * Runs a bone control on top of its input pose: the input is updated and evaluated first, and the
 * control's changes are blended in afterwards. With no weight, invalid bones or no returned
 * transforms, nothing is set on the input pose.
 */
#include "BoneControllers/AnimNode_SkeletalControlBase.h"

#include "Animation/AnimInstanceProxy.h"

void FAnimNode_SkeletalControlBase::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	ComponentPose.Initialize(Context);
}

void FAnimNode_SkeletalControlBase::CacheBones_AnyThread(const FAnimationCacheBonesContext& Context)
{
	// Bone references are looked up again here, because a changed required set makes the old
	// indices stale.
	InitializeBoneReferences(Context.AnimInstanceProxy->GetRequiredBones());
	ComponentPose.CacheBones(Context);
}

void FAnimNode_SkeletalControlBase::Update_AnyThread(const FAnimationUpdateContext& Context)
{
	ComponentPose.Update(Context);
	const FBoneContainer& RequiredBones = Context.AnimInstanceProxy->GetRequiredBones();
	if (Alpha > 0.f && IsValidToEvaluate(RequiredBones.GetReferenceSkeleton(), RequiredBones))
	{
		UpdateInternal(Context);
	}
}

void FAnimNode_SkeletalControlBase::EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output)
{
	ComponentPose.EvaluateComponentSpace(Output);
	const FBoneContainer& RequiredBones = Output.AnimInstanceProxy->GetRequiredBones();
	// The negated test also treats a NaN Alpha as no weight.
	if (!(Alpha > 0.f) || !IsValidToEvaluate(RequiredBones.GetReferenceSkeleton(), RequiredBones))
	{
		return;
	}
	BoneTransforms.Reset();
	EvaluateSkeletalControl_AnyThread(Output, BoneTransforms);
	if (BoneTransforms.Num() == 0)
	{
		return;
	}
	const float Weight = FMath::Min(Alpha, 1.f);
	for (FBoneTransform& BoneTransform : BoneTransforms)
	{
		if (Weight < 1.f)
		{
			FTransform Blended;
			// With Alpha 0.25, a bone at X 0 in the pose and 8 from the control ends at 2.
			Blended.Blend(Output.Pose.GetComponentSpaceTransform(BoneTransform.BoneIndex), BoneTransform.Transform, Weight);
			BoneTransform.Transform = Blended;
		}
	}
	Output.Pose.SafeSetCSBoneTransforms(BoneTransforms);
}
