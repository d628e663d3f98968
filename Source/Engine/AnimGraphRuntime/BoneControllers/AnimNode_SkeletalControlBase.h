#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNodeBase.h"
#include "AnimNode_SkeletalControlBase.generated.h"

class FReferenceSkeleton;

// A node that changes bones of a component-space pose. Its update and evaluation run only while
// IsValidToEvaluate holds (its bones are valid against the required bones); the bone transforms
// a control hands back are set on the pose blended by Alpha, bones below them following.
USTRUCT()
struct ANIMGRAPHRUNTIME_API FAnimNode_SkeletalControlBase : public FAnimNode_Base
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Links")
	FComponentSpacePoseLink ComponentPose;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	float Alpha = 1.f;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override;
	virtual void EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output) override;

protected:
	virtual void UpdateInternal(const FAnimationUpdateContext& Context) {}
	virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms) {}
	virtual bool IsValidToEvaluate(const FReferenceSkeleton& Skeleton, const FBoneContainer& RequiredBones) { return false; }
	virtual void InitializeBoneReferences(const FBoneContainer& RequiredBones) {}

private:
	TArray<FBoneTransform> BoneTransforms;
};
