/*
 * Hands the stored input pose and curves on, or the reference pose without curves when the bone
 * counts differ.
 */
#include "Animation/AnimNode_SubInput.h"

void FAnimNode_SubInput::Evaluate_AnyThread(FPoseContext& Output)
{
	if (InputPose.Num() != Output.Pose.GetNumBones())
	{
		Output.ResetToRefPose();
		Output.Curve.Empty();
		return;
	}
	for (int32 Index = 0; Index < InputPose.Num(); ++Index)
	{
		Output.Pose[FCompactPoseBoneIndex(Index)] = InputPose[Index];
	}
	Output.Curve.CopyFrom(InputCurve);
}
