/*
 * Turns recent hits into additive bone rotations. Each update rebuilds the list of live reactions
 * from the proxy's events, then sums them into one offset per bone; evaluation applies those
 * offsets to the pose. Evaluation also stores the base bone's position, which the next update uses
 * to judge hits, so the first update measures from the origin. Initialisation has to run first,
 * because it derives the age limit that filters events.
 */
#include "Game/Animation/Nodes/AnimNode_HitReaction.h"

#include "Curves/CurveFloat.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Characters/CorvainCharacter.h"

namespace
{
	// Every axis, normalised, within 1e-4 of zero.
	bool IsNearlyZeroRotation(const FRotator& Rotation)
	{
		return FMath::Abs(FRotator::NormalizeAxis(Rotation.Pitch)) <= 1e-4f && FMath::Abs(FRotator::NormalizeAxis(Rotation.Yaw)) <= 1e-4f
			&& FMath::Abs(FRotator::NormalizeAxis(Rotation.Roll)) <= 1e-4f;
	}
}

void FAnimNode_HitReaction::Initialize_AnyThread(const FAnimationInitializeContext& Context)
{
	FAnimNode_CorvainSkeletalControlBase::Initialize_AnyThread(Context);
	for (const FHitReactionBone& Entry : Bones)
	{
		if (Entry.RotationWeightCurve == nullptr)
		{
			continue;
		}
		float MinTime = 0.f;
		float MaxTime = 0.f;
		Entry.RotationWeightCurve->GetTimeRange(MinTime, MaxTime);
		// Solves age * multiplier + offset = curve end for the age. A curve ending at 0.8 with
		// offset 0.2 and multiplier 2 gives 0.3 seconds. A multiplier near zero skips the
		// division.
		float Phase = MaxTime - Entry.CurveTimeOffset;
		if (FMath::Abs(Entry.CurveTimeMultiplier) > 1e-8f)
		{
			Phase /= FMath::Abs(Entry.CurveTimeMultiplier);
		}
		CachedMaxHitReactionPhase = FMath::Max(CachedMaxHitReactionPhase, Phase);
	}
}

void FAnimNode_HitReaction::InitializeBoneReferences(const FBoneContainer& RequiredBones)
{
	HitDirectionBaseBone.Initialize(RequiredBones);
	for (FHitReactionBone& Entry : Bones)
	{
		Entry.Bone.Initialize(RequiredBones);
	}
}

bool FAnimNode_HitReaction::IsValidToEvaluate(const FReferenceSkeleton& Skeleton, const FBoneContainer& RequiredBones)
{
	if (!IsValid(CachedCharacter) || !HitDirectionBaseBone.IsValidToEvaluate(RequiredBones))
	{
		return false;
	}
	for (const FHitReactionBone& Entry : Bones)
	{
		// One listed bone missing from the required bones turns the whole node off, since
		// evaluation looks up each entry without checking again.
		if (!Entry.Bone.IsValidToEvaluate(RequiredBones))
		{
			return false;
		}
	}
	return true;
}

void FAnimNode_HitReaction::UpdateInternal(const FAnimationUpdateContext& Context)
{
	FAnimNode_CorvainSkeletalControlBase::UpdateInternal(Context);
	// The instances come first because the bone offsets are summed from them.
	CacheHitReactionInstances(FCorvainAnimInstanceProxy::FromProxy(Context.AnimInstanceProxy));
	CacheBoneRotationOffsets();
}

void FAnimNode_HitReaction::CacheHitReactionInstances(const FCorvainAnimInstanceProxy* Proxy)
{
	if (CachedCharacter == nullptr)
	{
		return;
	}
	// Rebuilt on each update, so a hit is never counted twice and its age is taken afresh from the
	// event.
	HitReactionInstances.Reset();
	if (Proxy == nullptr || !Proxy->bHasHealthComponent)
	{
		return;
	}
	for (const FHitReactionEvent& Event : Proxy->HitReactionEvents)
	{
		if (Event.EventTime > CachedMaxHitReactionPhase || Event.ImpactType < MinImpactType || Event.ImpactType > MaxImpactType)
		{
			continue;
		}
		const FRotator Rotation = Event.bIsAreaDamage ? GetRotationAxisFromImpactPoint(Event.MeshSpaceHitPoint, Event.MeshSpaceHitDirection)
													  : FRotator(0.f, GetYawRotationFromImpactPoint(Event.MeshSpaceHitPoint, Event.MeshSpaceHitDirection), 0.f);
		// A hit with a non-finite point or direction moves nothing.
		if (Rotation.ContainsNaN() || IsNearlyZeroRotation(Rotation))
		{
			continue;
		}
		HitReactionInstances.Emplace(Rotation, Event.EventTime);
	}
}

void FAnimNode_HitReaction::CacheBoneRotationOffsets()
{
	for (FHitReactionBone& Entry : Bones)
	{
		// Reset first, so a bone without a curve or without live hits returns to its animated pose
		// instead of keeping the last offset.
		Entry.CachedFrameRotationOffset = FQuat::Identity;
		if (Entry.RotationWeightCurve == nullptr || HitReactionInstances.Num() == 0)
		{
			continue;
		}
		FRotator Sum = FRotator::ZeroRotator;
		for (const FHitReactionInstance& Instance : HitReactionInstances)
		{
			// With time multiplier 2 and offset 0.2, a hit aged 0.1 reads the curve at 0.4. A
			// value of 0.5 there, with CurveMultiplier 1, turns a yaw of 30 into 15 degrees.
			const float Weight = Entry.RotationWeightCurve->GetFloatValue(Instance.Phase * Entry.CurveTimeMultiplier + Entry.CurveTimeOffset) * Entry.CurveMultiplier;
			Sum.Pitch += Weight * Instance.RotationAxes.Pitch;
			Sum.Yaw += Weight * Instance.RotationAxes.Yaw;
			Sum.Roll += Weight * Instance.RotationAxes.Roll;
		}
		// Clamped after summing, so overlapping hits share one limit: three hits of 15 degrees
		// make 45, cut to 30 by the default limits.
		Sum.Pitch = FMath::Clamp(Sum.Pitch, Entry.MinRotationOffset.Pitch, Entry.MaxRotationOffset.Pitch);
		Sum.Yaw = FMath::Clamp(Sum.Yaw, Entry.MinRotationOffset.Yaw, Entry.MaxRotationOffset.Yaw);
		Sum.Roll = FMath::Clamp(Sum.Roll, Entry.MinRotationOffset.Roll, Entry.MaxRotationOffset.Roll);
		if (!Sum.ContainsNaN())
		{
			Entry.CachedFrameRotationOffset = Sum.Quaternion();
		}
	}
}

float FAnimNode_HitReaction::GetYawRotationFromImpactPoint(const FVector& HitPoint, const FVector& HitDirection) const
{
	const FVector P = (HitPoint - CachedLocalBaseBonePos).GetSafeNormal2D();
	const FVector D = HitDirection.GetSafeNormal2D();
	// The 2D cross product is the sine of the angle from the hit point to the blow. A point at (1,
	// 0) struck along (0, 1) gives the full angle; struck along (-1, 0), straight at the base
	// bone, it gives 0.
	return (D.Y * P.X - D.X * P.Y) * HitDirectionMaxAngle;
}

FRotator FAnimNode_HitReaction::GetRotationAxisFromImpactPoint(const FVector& HitPoint, const FVector& HitDirection) const
{
	const FVector V = (HitPoint - CachedLocalBaseBonePos).GetSafeNormal();
	if (FMath::Abs(V.X) <= 1e-4f && FMath::Abs(V.Y) <= 1e-4f && FMath::Abs(V.Z) <= 1e-4f)
	{
		return FRotator::ZeroRotator;
	}
	// Horizontal and at right angles to the line from base bone to hit. For a hit straight above
	// or below, both this axis and P are zero, so nothing tilts.
	const FVector Axis = FVector(V.Y, -V.X, 0.f).GetSafeNormal();
	const FVector P = V.GetSafeNormal2D();
	const FVector D = HitDirection.GetSafeNormal2D();
	// The sign of V.Z makes the struck end move with the blow. For V (0.6, 0, 0.8) and a blow
	// along -X the angle is +30 about -Y, which leans the top towards -X; a hit at the base bone's
	// own height gives 0.
	const float Angle = -FMath::Sign(V.Z) * (P.X * D.X + P.Y * D.Y) * HitDirectionMaxAngle;
	return FQuat(Axis, FMath::DegreesToRadians(Angle)).Rotator();
}

void FAnimNode_HitReaction::EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms)
{
	FAnimNode_CorvainSkeletalControlBase::EvaluateSkeletalControl_AnyThread(Output, OutBoneTransforms);
	const FBoneContainer& RequiredBones = Output.AnimInstanceProxy->GetRequiredBones();
	// Read before the loop turns the bones, so this evaluation's flinch does not shift the
	// reference point.
	CachedLocalBaseBonePos = Output.Pose.GetComponentSpaceTransform(HitDirectionBaseBone.GetCompactPoseIndex(RequiredBones)).GetTranslation();
	for (const FHitReactionBone& Entry : Bones)
	{
		const FCompactPoseBoneIndex Index = Entry.Bone.GetCompactPoseIndex(RequiredBones);
		FTransform Transform = Output.Pose.GetComponentSpaceTransform(Index);
		// Multiplying on the left turns the bone about the component's axes rather than its own;
		// its position is untouched.
		Transform.SetRotation(Entry.CachedFrameRotationOffset * Transform.GetRotation());
		Output.Pose.SetComponentSpaceTransform(Index, Transform);
	}
}
