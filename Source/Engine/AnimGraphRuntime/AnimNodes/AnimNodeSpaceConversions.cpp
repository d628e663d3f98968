/*
 * Evaluates the input pose in its own space into a temporary context, then converts the bones for
 * the output.
 */
#include "AnimNodes/AnimNodeSpaceConversions.h"

void FAnimNode_ConvertLocalToComponentSpace::EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output)
{
	FPoseContext Local(Output.AnimInstanceProxy);
	LocalPose.Evaluate(Local);
	Output.Pose.InitPose(Local.Pose);
	// Curves belong to no space, so they move across unconverted.
	Output.Curve = MoveTemp(Local.Curve);
}

void FAnimNode_ConvertComponentToLocalSpace::Evaluate_AnyThread(FPoseContext& Output)
{
	FComponentSpacePoseContext ComponentSpace(Output.AnimInstanceProxy);
	ComponentPose.EvaluateComponentSpace(ComponentSpace);
	FCSPose<FCompactPose>::ConvertComponentPosesToLocalPoses(ComponentSpace.Pose, Output.Pose);
	Output.Curve = MoveTemp(ComponentSpace.Curve);
}
