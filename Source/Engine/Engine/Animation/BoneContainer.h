#pragma once

#include "CoreMinimal.h"
#include "Animation/ReferenceSkeleton.h"

// A bone's index within a compact pose: the position of the bone among the required bones.
struct FCompactPoseBoneIndex
{
	FCompactPoseBoneIndex() = default;
	explicit FCompactPoseBoneIndex(int32 InIndex) : Index(InIndex) {}

	int32 GetInt() const { return Index; }
	bool IsValid() const { return Index != INDEX_NONE; }
	bool IsRootBone() const { return Index == 0; }
	bool operator==(const FCompactPoseBoneIndex& Other) const { return Index == Other.Index; }
	bool operator!=(const FCompactPoseBoneIndex& Other) const { return Index != Other.Index; }

private:
	int32 Index = INDEX_NONE;
};

// The bones an evaluation computes (the required bones) out of a mesh's reference skeleton: a
// compact pose holds one transform for each, in skeleton order. Every required bone's parent is
// required too, so a component-space transform can always be built from the parent chain.
class ENGINE_API FBoneContainer
{
public:
	FBoneContainer() = default;

	// Every bone of the skeleton is required.
	void InitializeTo(const FReferenceSkeleton& InSkeleton);
	// Only the given skeleton indices (and their ancestors); indices the skeleton lacks are
	// dropped.
	void InitializeTo(const FReferenceSkeleton& InSkeleton, const TArray<int32>& RequiredSkeletonIndices);

	bool IsValid() const { return RequiredBones.Num() > 0; }
	const FReferenceSkeleton& GetReferenceSkeleton() const { return Skeleton; }
	// The number of required bones (a compact pose's size).
	int32 GetNumBones() const { return RequiredBones.Num(); }
	const TArray<int32>& GetBoneIndicesArray() const { return RequiredBones; }
	bool Contains(int32 SkeletonIndex) const { return GetCompactPoseIndexFromSkeletonIndex(SkeletonIndex).IsValid(); }
	// The three lookups are inline: pose passes ask them once a bone.
	// Invalid for a bone that is not required or not in the skeleton.
	FCompactPoseBoneIndex GetCompactPoseIndexFromSkeletonIndex(int32 SkeletonIndex) const
	{
		return FCompactPoseBoneIndex(SkeletonToCompact.IsValidIndex(SkeletonIndex) ? SkeletonToCompact[SkeletonIndex] : INDEX_NONE);
	}
	int32 GetSkeletonIndex(FCompactPoseBoneIndex Index) const { return RequiredBones.IsValidIndex(Index.GetInt()) ? RequiredBones[Index.GetInt()] : INDEX_NONE; }
	// Invalid for the root or an index out of range.
	FCompactPoseBoneIndex GetParentBoneIndex(FCompactPoseBoneIndex Index) const
	{
		return FCompactPoseBoneIndex(CompactParents.IsValidIndex(Index.GetInt()) ? CompactParents[Index.GetInt()] : INDEX_NONE);
	}
	// Counts each change of the required set: nodes cache bone indices against it.
	uint32 GetSerialNumber() const { return SerialNumber; }

private:
	void Build(TArray<bool>& Wanted);

	FReferenceSkeleton Skeleton;
	TArray<int32> RequiredBones;
	TArray<int32> SkeletonToCompact;
	TArray<int32> CompactParents;
	uint32 SerialNumber = 0;
};
