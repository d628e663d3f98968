#pragma once

#include "CoreMinimal.h"
#include "BoneControllers/BoneReference.h"
#include "Game/Animation/Nodes/AnimNode_CorvainSkeletalControlBase.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "AnimNode_HitReaction.generated.h"

class UCurveFloat;
struct FCorvainAnimInstanceProxy;

// A bone that flinches, with the curve that weights a reaction over its age and the limits of
// the summed offset.
USTRUCT(BlueprintType)
struct QUILLARK_API FHitReactionBone
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	FBoneReference Bone;

	// Without a curve the bone never moves.
	UPROPERTY(EditAnywhere, Category = "HitReaction")
	UCurveFloat* RotationWeightCurve = nullptr;

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	float CurveMultiplier = 1.f;

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	float CurveTimeMultiplier = 1.f;

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	float CurveTimeOffset = 0.f;

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	FRotator MinRotationOffset = FRotator(-30.f, -30.f, -30.f);

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	FRotator MaxRotationOffset = FRotator(30.f, 30.f, 30.f);

	UPROPERTY(Transient)
	FQuat CachedFrameRotationOffset = FQuat::Identity;
};

// One live reaction: the whole rotation a hit asks for, and the hit's age.
USTRUCT(BlueprintType)
struct QUILLARK_API FHitReactionInstance
{
	GENERATED_BODY()

	FHitReactionInstance() = default;
	FHitReactionInstance(const FRotator& InRotationAxes, float InPhase) : RotationAxes(InRotationAxes), Phase(InPhase) {}

	UPROPERTY()
	FRotator RotationAxes = FRotator::ZeroRotator;

	UPROPERTY()
	float Phase = 0.f;
};

// Makes a character's body flinch where it is hit, without an animation: every update turns the
// recent hits (the anim instance's game-thread copy of its health component's events, never the
// component itself) into a twist about the vertical for a point hit or a tilt about a horizontal
// axis for area damage, weights each by the bones' curves over its age and adds the clamped sum
// to the bones in component space. Hit directions are judged from the base bone's place in the
// previous evaluation.
USTRUCT(BlueprintType)
struct QUILLARK_API FAnimNode_HitReaction : public FAnimNode_CorvainSkeletalControlBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	FBoneReference HitDirectionBaseBone;

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	TArray<FHitReactionBone> Bones;

	// Degrees.
	UPROPERTY(EditAnywhere, Category = "HitReaction")
	float HitDirectionMaxAngle = 30.f;

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	EDamageImpactType MinImpactType = EDamageImpactType::Light;

	UPROPERTY(EditAnywhere, Category = "HitReaction")
	EDamageImpactType MaxImpactType = EDamageImpactType::Heavy;

	UPROPERTY(Transient)
	TArray<FHitReactionInstance> HitReactionInstances;

	UPROPERTY(Transient)
	FVector CachedLocalBaseBonePos = FVector::ZeroVector;

	// Seconds after which an event can no longer move any bone.
	UPROPERTY(Transient)
	float CachedMaxHitReactionPhase = 0.f;

	virtual ~FAnimNode_HitReaction() override = default;
	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;

protected:
	virtual void UpdateInternal(const FAnimationUpdateContext& Context) override;
	virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms) override;
	virtual bool IsValidToEvaluate(const FReferenceSkeleton& Skeleton, const FBoneContainer& RequiredBones) override;
	virtual void InitializeBoneReferences(const FBoneContainer& RequiredBones) override;

	void CacheHitReactionInstances(const FCorvainAnimInstanceProxy* Proxy);
	void CacheBoneRotationOffsets();
	FRotator GetRotationAxisFromImpactPoint(const FVector& HitPoint, const FVector& HitDirection) const;
	float GetYawRotationFromImpactPoint(const FVector& HitPoint, const FVector& HitDirection) const;
};
