/*
 * Differentiates LocalVelocity in the update, filters the result twice and keeps it as a rotation
 * offset, which evaluation applies to the bone. The filter state carries over between updates, so
 * each result depends on the earlier ones.
 */
#include "Game/Animation/Nodes/AnimNode_VelocityTransfer.h"

#include "Animation/AnimInstanceProxy.h"

void FAnimNode_VelocityTransfer::UpdateInternal(const FAnimationUpdateContext& Context)
{
	const float DeltaTime = Context.GetDeltaTime();
	// Written as a negation so that a NaN step is refused as well as zero, which would divide by
	// zero below; the previous offset stays in use.
	if (!(DeltaTime > 0.f))
	{
		return;
	}
	CachedRotationOffset = FRotator::ZeroRotator;
	// A non-finite velocity would poison the history for good: the bone keeps its pose instead.
	if (LocalVelocity.ContainsNaN())
	{
		return;
	}
	float Pitch = 0.f;
	float Roll = 0.f;
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		const float Acceleration = (LocalVelocity[Axis] - LastVelocity[Axis]) / DeltaTime;
		float& Target = TargetAcceleration[Axis];
		// A stronger acceleration is taken at once and a weaker one is eased in. With smoothing 5
		// and a step of 0.1, a target of 400 falls to 200 when the measured value drops to 0.
		if (FMath::Abs(Acceleration) > FMath::Abs(Target))
		{
			Target = Acceleration;
		}
		else
		{
			Target += FirstOrderSmoothing * DeltaTime * (Acceleration - Target);
		}
		float& Smoothed = SmoothedAcceleration[Axis];
		Smoothed += SecondOrderSmoothing * DeltaTime * (Target - Smoothed);
		if (Axis == 1)
		{
			Roll = FMath::Clamp(Roll + Smoothed, MinRotationOffset.Roll, MaxRotationOffset.Roll);
		}
		else
		{
			// X and Z both add to pitch, with a clamp after each. With limits of 10 either way, 15
			// from X becomes 10, and -4 from Z then leaves 6.
			Pitch = FMath::Clamp(Pitch + Smoothed, MinRotationOffset.Pitch, MaxRotationOffset.Pitch);
		}
	}
	CachedRotationOffset = FRotator(Pitch, 0.f, Roll);
	LastVelocity = LocalVelocity;
}

void FAnimNode_VelocityTransfer::EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms)
{
	if (CachedRotationOffset.ContainsNaN())
	{
		return;
	}
	const FQuat Forward = MeshForwardVector.ToOrientationQuat();
	// Conjugating by the forward orientation applies the same tilt about axes that match the way
	// the mesh faces.
	const FQuat Offset = Forward.Inverse() * CachedRotationOffset.Quaternion() * Forward;
	const FCompactPoseBoneIndex Index = Bone.GetCompactPoseIndex(Output.AnimInstanceProxy->GetRequiredBones());
	FTransform Transform = Output.Pose.GetComponentSpaceTransform(Index);
	Transform.SetRotation(Offset * Transform.GetRotation());
	// Returned through the list rather than written to the pose, so the engine's base node can
	// blend it by the node's alpha.
	OutBoneTransforms.Emplace(Index, Transform);
}

bool FAnimNode_VelocityTransfer::IsValidToEvaluate(const FReferenceSkeleton& Skeleton, const FBoneContainer& RequiredBones)
{
	Bone.Initialize(RequiredBones);
	return Bone.IsValidToEvaluate(RequiredBones);
}

void FAnimNode_VelocityTransfer::InitializeBoneReferences(const FBoneContainer& RequiredBones)
{
	Bone.Initialize(RequiredBones);
}
