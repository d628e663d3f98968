#pragma once

#include "CoreMinimal.h"
#include "Animation/BoneContainer.h"
#include "BoneReference.generated.h"

// A bone named by a node, looked up against the required bones whenever they change. A name
// the skeleton lacks or a bone the required set leaves out is invalid: a node never reads a pose
// through it.
USTRUCT(BlueprintType)
struct ANIMGRAPHRUNTIME_API FBoneReference
{
	GENERATED_BODY()

	FBoneReference() = default;
	explicit FBoneReference(FName InBoneName) : BoneName(InBoneName) {}

	UPROPERTY(EditAnywhere, Category = "Animation")
	FName BoneName;

	// True when the bone is in the skeleton and required.
	bool Initialize(const FBoneContainer& RequiredBones);
	bool IsValidToEvaluate(const FBoneContainer& RequiredBones) const;
	FCompactPoseBoneIndex GetCompactPoseIndex(const FBoneContainer& RequiredBones) const;

	// The skeleton index found by the last Initialize (INDEX_NONE when none).
	int32 BoneIndex = INDEX_NONE;

private:
	// The required set the index was found in: another set makes it stale.
	uint32 InitializedSerial = 0;
	const FBoneContainer* InitializedFor = nullptr;
};
