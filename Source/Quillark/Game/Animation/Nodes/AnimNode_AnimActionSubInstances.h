#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/Nodes/AnimNode_CorvainBase.h"
#include "AnimNode_AnimActionSubInstances.generated.h"

class UCharacterActionAnimInstance;
class UCharacterAnimAction_SubInstance;

// Runs the anim instance of the sub-instance action the character is playing: a new one for each
// new play (a new instance id, even of the same action), fed the pose computed so far; its pose
// and curves become the node's. Without a playing action the pose passes through. Instances it
// lets go are left to the collector.
USTRUCT()
struct QUILLARK_API FAnimNode_AnimActionSubInstances : public FAnimNode_CorvainBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Links")
	FPoseLink InPose;

	UPROPERTY(Transient)
	UCharacterActionAnimInstance* ActionAnimInstance = nullptr;

	UPROPERTY(Transient)
	UCharacterAnimAction_SubInstance* ActionForInstance = nullptr;

	UPROPERTY(Transient)
	int32 LastActionID = 0;

	UPROPERTY(Transient)
	TArray<FTransform> BoneTransforms;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override;
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
	virtual void PreUpdate(const UAnimInstance* InAnimInstance) override;

protected:
	void InitInstanceForAction(UCharacterAnimAction_SubInstance* Action);
	void CleanupInstance();
	void AllocateBoneTransforms(UCharacterActionAnimInstance* AnimInstance);
	bool CanEvaluate() const;

	// The sub instance's curves of the last evaluation.
	FBlendedCurve Curve;
};
