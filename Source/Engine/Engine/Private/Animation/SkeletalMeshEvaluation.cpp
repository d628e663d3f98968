/*
 * Runs an animation graph once and spreads its compact pose over the buffer indexed by skeleton
 * bone.
 */
#include "Private/Animation/SkeletalMeshEvaluation.h"

#include "Animation/AnimInstanceProxy.h"
#include "Animation/AnimNodeBase.h"

void FSkeletalMeshEvaluation::Run(FAnimInstanceProxy& Proxy)
{
	Proxy.UpdateAnimation();
	FPoseContext Output(&Proxy);
	Proxy.EvaluateAnimation(Output);
	FCSPose<FCompactPose> ComponentSpace;
	ComponentSpace.InitPose(Output.Pose);
	const FBoneContainer& Bones = Proxy.GetRequiredBones();
	for (int32 Index = 0; Index < ComponentSpace.GetNumBones(); ++Index)
	{
		// Compact and skeleton indices differ, so each bone is mapped before writing. The buffer
		// is never grown here: bones outside its size are skipped.
		const int32 SkeletonIndex = Bones.GetSkeletonIndex(FCompactPoseBoneIndex(Index));
		if (ComponentSpaceTransforms.IsValidIndex(SkeletonIndex))
		{
			ComponentSpaceTransforms[SkeletonIndex] = ComponentSpace.GetComponentSpaceTransform(FCompactPoseBoneIndex(Index));
		}
	}
}
