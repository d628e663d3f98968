#pragma once

#include "CoreMinimal.h"
#include "BoneControllers/AnimNode_SkeletalControlBase.h"
#include "BoneControllers/BoneReference.h"
#include "AnimNode_ModifyBone.generated.h"

// How a modify-bone node changes one part of its bone's transform.
UENUM(BlueprintType)
enum EBoneModificationMode
{
	// The part is left as the pose has it.
	BMM_Ignore,
	// The part becomes the node's value.
	BMM_Replace,
	// The node's value is added to the part.
	BMM_Additive,
};

// Sets or offsets one bone's translation and rotation in component space; bones below it
// follow. The inputs are the graph's to feed before each update.
USTRUCT(BlueprintType)
struct ANIMGRAPHRUNTIME_API FAnimNode_ModifyBone : public FAnimNode_SkeletalControlBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "SkeletalControl")
	FBoneReference BoneToModify;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Translation")
	FVector Translation = FVector::ZeroVector;

	// An additive rotation turns the bone after its own rotation, in component space.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rotation")
	FRotator Rotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, Category = "Translation")
	TEnumAsByte<EBoneModificationMode> TranslationMode = BMM_Ignore;

	UPROPERTY(EditAnywhere, Category = "Rotation")
	TEnumAsByte<EBoneModificationMode> RotationMode = BMM_Ignore;

protected:
	virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms) override;
	virtual bool IsValidToEvaluate(const FReferenceSkeleton& Skeleton, const FBoneContainer& RequiredBones) override;
	virtual void InitializeBoneReferences(const FBoneContainer& RequiredBones) override;
};
