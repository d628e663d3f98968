#pragma once

#include "CoreMinimal.h"
#include "BoneControllers/AnimNode_SkeletalControlBase.h"
#include "BoneControllers/BoneReference.h"
#include "AnimNode_VelocityTransfer.generated.h"

// Tilts one bone by the character's smoothed acceleration so that the body leans into starts,
// stops and turns: pitch follows the forward and vertical changes of LocalVelocity, roll the
// sideways ones, each clamped to the limits; the smoothed acceleration counts as degrees.
USTRUCT(BlueprintType)
struct QUILLARK_API FAnimNode_VelocityTransfer : public FAnimNode_SkeletalControlBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "VelocityTransfer")
	FBoneReference Bone;

	// The offset is turned into the mesh's frame by this direction's orientation.
	UPROPERTY(EditAnywhere, Category = "VelocityTransfer")
	FVector MeshForwardVector = FVector(0.f, 1.f, 0.f);

	// Fed every update (a graph input).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "VelocityTransfer")
	FVector LocalVelocity = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "VelocityTransfer")
	FRotator MinRotationOffset = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "VelocityTransfer")
	FRotator MaxRotationOffset = FRotator::ZeroRotator;

	// Per second: how fast a falling target acceleration follows the measured one.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "VelocityTransfer")
	float FirstOrderSmoothing = 0.f;

	// Per second: how fast the smoothed acceleration follows the target.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "VelocityTransfer")
	float SecondOrderSmoothing = 0.f;

	UPROPERTY(Transient)
	FVector LastVelocity = FVector::ZeroVector;

	UPROPERTY(Transient)
	FVector SmoothedAcceleration = FVector::ZeroVector;

	UPROPERTY(Transient)
	FVector TargetAcceleration = FVector::ZeroVector;

	// Degrees; yaw always 0.
	UPROPERTY(Transient)
	FRotator CachedRotationOffset = FRotator::ZeroRotator;

protected:
	virtual void UpdateInternal(const FAnimationUpdateContext& Context) override;
	virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms) override;
	virtual bool IsValidToEvaluate(const FReferenceSkeleton& Skeleton, const FBoneContainer& RequiredBones) override;
	virtual void InitializeBoneReferences(const FBoneContainer& RequiredBones) override;
};
