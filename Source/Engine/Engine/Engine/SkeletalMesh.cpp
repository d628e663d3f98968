#include "Engine/SkeletalMesh.h"

int32 USkeletalMesh::FindBoneIndex(FName BoneName) const
{
	for (int32 Index = 0; Index < Bones.Num(); ++Index)
	{
		if (!BoneName.IsNone() && Bones[Index].Name == BoneName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

const FMeshSocketInfo* USkeletalMesh::FindSocket(FName SocketName) const
{
	for (const FMeshSocketInfo& Socket : Sockets)
	{
		if (!SocketName.IsNone() && Socket.SocketName == SocketName)
		{
			return &Socket;
		}
	}
	return nullptr;
}

FTransform USkeletalMesh::GetRefPoseComponentSpace(int32 BoneIndex) const
{
	FTransform Result = FTransform::Identity;
	// Walk up to the root; a parent index that does not point backwards ends the walk, so a
	// malformed skeleton cannot loop.
	int32 Index = BoneIndex;
	while (Bones.IsValidIndex(Index))
	{
		Result = Result * Bones[Index].RefPose;
		const int32 Parent = Bones[Index].ParentIndex;
		Index = Parent < Index ? Parent : INDEX_NONE;
	}
	return Result;
}
