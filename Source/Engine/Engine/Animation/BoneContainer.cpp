#include "Animation/BoneContainer.h"

namespace
{
	// A parent index that does not come before its child (bad content) makes the bone a root,
	// so that no walk up the chain can loop or read outside the skeleton.
	int32 SafeParentIndex(const FReferenceSkeleton& Skeleton, int32 SkeletonIndex)
	{
		const int32 Parent = Skeleton.GetParentIndex(SkeletonIndex);
		return Parent >= 0 && Parent < SkeletonIndex ? Parent : INDEX_NONE;
	}
}

void FBoneContainer::InitializeTo(const FReferenceSkeleton& InSkeleton)
{
	Skeleton = InSkeleton;
	TArray<bool> Wanted;
	Wanted.Init(true, Skeleton.GetNum());
	Build(Wanted);
}

void FBoneContainer::InitializeTo(const FReferenceSkeleton& InSkeleton, const TArray<int32>& RequiredSkeletonIndices)
{
	Skeleton = InSkeleton;
	TArray<bool> Wanted;
	Wanted.Init(false, Skeleton.GetNum());
	for (const int32 Index : RequiredSkeletonIndices)
	{
		for (int32 Bone = Skeleton.IsValidIndex(Index) ? Index : INDEX_NONE; Bone != INDEX_NONE && !Wanted[Bone]; Bone = SafeParentIndex(Skeleton, Bone))
		{
			Wanted[Bone] = true;
		}
	}
	Build(Wanted);
}

void FBoneContainer::Build(TArray<bool>& Wanted)
{
	++SerialNumber;
	RequiredBones.Reset();
	CompactParents.Reset();
	SkeletonToCompact.Init(INDEX_NONE, Wanted.Num());
	for (int32 Bone = 0; Bone < Wanted.Num(); ++Bone)
	{
		if (!Wanted[Bone])
		{
			continue;
		}
		const int32 Parent = SafeParentIndex(Skeleton, Bone);
		SkeletonToCompact[Bone] = RequiredBones.Num();
		RequiredBones.Add(Bone);
		CompactParents.Add(Parent != INDEX_NONE ? SkeletonToCompact[Parent] : INDEX_NONE);
	}
}

