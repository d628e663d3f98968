/*
 * Answers bone lookups from a bone array that belongs to the mesh or skeleton, so nothing is
 * copied when a view is made. The by-index getters go through Bone, which gives null for a bad
 * index; a view without an array has zero bones, so it takes the same fallback.
 */
#include "Animation/ReferenceSkeleton.h"

#include "Engine/SkeletalMesh.h"

FReferenceSkeleton::FReferenceSkeleton(const USkeletalMesh* InMesh)
	: Mesh(InMesh)
	, Bones(InMesh != nullptr ? &InMesh->Bones : nullptr)
{
}

int32 FReferenceSkeleton::GetNum() const
{
	return Bones != nullptr ? Bones->Num() : 0;
}

const FMeshBoneInfo* FReferenceSkeleton::Bone(int32 BoneIndex) const
{
	return IsValidIndex(BoneIndex) ? &(*Bones)[BoneIndex] : nullptr;
}

FName FReferenceSkeleton::GetBoneName(int32 BoneIndex) const
{
	const FMeshBoneInfo* Info = Bone(BoneIndex);
	return Info != nullptr ? Info->Name : NAME_None;
}

int32 FReferenceSkeleton::GetParentIndex(int32 BoneIndex) const
{
	const FMeshBoneInfo* Info = Bone(BoneIndex);
	return Info != nullptr ? Info->ParentIndex : INDEX_NONE;
}

FTransform FReferenceSkeleton::GetRefBonePose(int32 BoneIndex) const
{
	const FMeshBoneInfo* Info = Bone(BoneIndex);
	return Info != nullptr ? Info->RefPose : FTransform::Identity;
}

int32 FReferenceSkeleton::FindBoneIndex(FName BoneName) const
{
	if (Bones == nullptr || BoneName.IsNone())
	{
		return INDEX_NONE;
	}
	// A linear search: with duplicate names the lowest index wins.
	for (int32 Index = 0; Index < Bones->Num(); ++Index)
	{
		if ((*Bones)[Index].Name == BoneName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}
