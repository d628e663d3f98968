#include "Animation/ReferenceSkeleton.h"

#include "Engine/SkeletalMesh.h"

int32 FReferenceSkeleton::GetNum() const
{
	return Mesh != nullptr ? Mesh->Bones.Num() : 0;
}

const FMeshBoneInfo* FReferenceSkeleton::Bone(int32 BoneIndex) const
{
	return IsValidIndex(BoneIndex) ? &Mesh->Bones[BoneIndex] : nullptr;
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
	return Mesh != nullptr && BoneName != NAME_None ? Mesh->FindBoneIndex(BoneName) : INDEX_NONE;
}
