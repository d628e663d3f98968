/*
 * Two graph nodes that join local-space and component-space parts of an animation graph. Each has
 * one input link in the source space and overrides only the evaluation for its output space, where
 * the conversion happens. The other phases go to the link as they are.
 */
#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNodeBase.h"
#include "AnimNodeSpaceConversions.generated.h"

// A local-space pose handed on in component space (to skeletal controls).
USTRUCT()
struct ANIMGRAPHRUNTIME_API FAnimNode_ConvertLocalToComponentSpace : public FAnimNode_Base
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Links")
	FPoseLink LocalPose;

	// Has to be passed on: the base class knows nothing of this link, so the input nodes would
	// miss the phase.
	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override { LocalPose.Initialize(Context); }
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override { LocalPose.CacheBones(Context); }
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override { LocalPose.Update(Context); }
	virtual void EvaluateComponentSpace_AnyThread(FComponentSpacePoseContext& Output) override;
};

// A component-space pose handed on in local space.
USTRUCT()
struct ANIMGRAPHRUNTIME_API FAnimNode_ConvertComponentToLocalSpace : public FAnimNode_Base
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Links")
	FComponentSpacePoseLink ComponentPose;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override { ComponentPose.Initialize(Context); }
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override { ComponentPose.CacheBones(Context); }
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override { ComponentPose.Update(Context); }
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
};
