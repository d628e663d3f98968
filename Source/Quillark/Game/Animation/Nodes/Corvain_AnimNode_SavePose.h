#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimNodeBase.h"
#include "Animation/BonePose.h"
#include "Corvain_AnimNode_SavePose.generated.h"

// Copies the pose at its place in the graph into the character anim instance's saved pose
// PoseName (local or component space), from which gameplay reads bones by name
// (GetBoneFromPose); the pose passes through unchanged. The saved pose is made and sized on the
// game thread before each update; bones the evaluation leaves out keep what they held.
USTRUCT(BlueprintType)
struct QUILLARK_API FCorvain_AnimNode_SavePose : public FAnimNode_Base
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Links")
	FPoseLink InPose;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SavePose")
	FName PoseName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SavePose")
	bool bComponentSpace = false;

	virtual void Initialize_AnyThread(const FAnimationInitializeContext& Context) override;
	virtual void CacheBones_AnyThread(const FAnimationCacheBonesContext& Context) override;
	virtual void Update_AnyThread(const FAnimationUpdateContext& Context) override;
	virtual void Evaluate_AnyThread(FPoseContext& Output) override;
	virtual void PreUpdate(const UAnimInstance* InAnimInstance) override;

private:
	// The component-space pose of the last evaluation, kept so that its storage is reused.
	FCSPose<FCompactPose> ComponentSpace;
};
