/*
 * Passes the steps of a graph from node to node through pose links and supplies the reference pose
 * where a link has no node. New contexts also start in the reference pose, so bones that a node
 * leaves unwritten still hold valid transforms.
 */
#include "Animation/AnimNodeBase.h"

#include "Animation/AnimInstanceProxy.h"

FPoseContext::FPoseContext(FAnimInstanceProxy* InProxy) : FAnimationBaseContext(InProxy)
{
	// The container comes first, since it determines which bones the reset fills.
	Pose.SetBoneContainer(InProxy != nullptr ? &InProxy->GetRequiredBones() : nullptr);
	Pose.ResetToRefPose();
}

FComponentSpacePoseContext::FComponentSpacePoseContext(FAnimInstanceProxy* InProxy) : FAnimationBaseContext(InProxy)
{
	FCompactPose RefPose;
	RefPose.SetBoneContainer(InProxy != nullptr ? &InProxy->GetRequiredBones() : nullptr);
	RefPose.ResetToRefPose();
	Pose.InitPose(RefPose);
}

void FAnimNode_Base::EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output)
{
	// The local evaluation needs a context of its own, because Output holds component-space
	// transforms.
	FPoseContext Local(Output.AnimInstanceProxy);
	Evaluate_AnyThread(Local);
	Output.Pose.InitPose(Local.Pose);
	Output.Curve = MoveTemp(Local.Curve);
}

void FPoseLinkBase::Initialize(const FAnimationInitializeContext& Context)
{
	if (LinkedNode != nullptr)
	{
		LinkedNode->Initialize_AnyThread(Context);
	}
}

void FPoseLinkBase::CacheBones(const FAnimationCacheBonesContext& Context)
{
	if (LinkedNode != nullptr)
	{
		LinkedNode->CacheBones_AnyThread(Context);
	}
}

void FPoseLinkBase::Update(const FAnimationUpdateContext& Context)
{
	if (LinkedNode != nullptr)
	{
		LinkedNode->Update_AnyThread(Context);
	}
}

void FPoseLink::Evaluate(FPoseContext& Output)
{
	if (LinkedNode != nullptr)
	{
		LinkedNode->Evaluate_AnyThread(Output);
		return;
	}
	Output.ResetToRefPose();
}

void FComponentSpacePoseLink::EvaluateComponentSpace(FComponentSpacePoseContext& Output)
{
	if (LinkedNode != nullptr)
	{
		LinkedNode->EvaluateComponentSpace_AnyThread(Output);
		return;
	}
	FCompactPose RefPose;
	// Uses the container the output pose already has, so the fallback keeps the same bones.
	RefPose.SetBoneContainer(Output.Pose.GetPose().HasBoneContainer() ? &Output.Pose.GetPose().GetBoneContainer() : nullptr);
	RefPose.ResetToRefPose();
	Output.Pose.InitPose(RefPose);
}
