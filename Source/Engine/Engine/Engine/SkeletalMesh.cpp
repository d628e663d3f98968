/*
 * Looks up bones and sockets by name and derives mesh-space reference poses from the
 * parent-relative ones. The poses sit in mutable members and are checked on each request against a
 * byte copy of Bones, so an edit to that public array is picked up without any notification. The
 * inverse matrices are a second cache on top, refilled on demand after the poses were rebuilt.
 */
#include "Engine/SkeletalMesh.h"

#include <cstring>

namespace
{
// Zero is never handed out: it stands for poses never made.
uint64 GLastRefPosesSerial = 0;

FTransform WalkToRoot(const TArray<FMeshBoneInfo>& Bones, int32 BoneIndex)
{
	FTransform Result = FTransform::Identity;
	// Walk up to the root; a parent index that does not point backwards ends the walk, so a
	// malformed skeleton cannot loop.
	int32 Index = BoneIndex;
	while (Bones.IsValidIndex(Index))
	{
		// Child first, then its ancestors: for bone 2 under 1 under 0 this builds pose 2 * pose 1
		// * pose 0.
		Result = Result * Bones[Index].RefPose;
		const int32 Parent = Bones[Index].ParentIndex;
		Index = Parent < Index ? Parent : INDEX_NONE;
	}
	return Result;
}
}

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
	const TArray<FTransform>& Poses = GetRefPosesComponentSpace();
	return Poses.IsValidIndex(BoneIndex) ? Poses[BoneIndex] : FTransform::Identity;
}

const TArray<FTransform>& USkeletalMesh::GetRefPosesComponentSpace() const
{
	if (!IsRefPoseCacheCurrent())
	{
		const int32 NumBytes = Bones.Num() * static_cast<int32>(sizeof(FMeshBoneInfo));
		CachedBoneBytes.SetNumUninitialized(NumBytes);
		if (NumBytes > 0)
		{
			std::memcpy(CachedBoneBytes.GetData(), Bones.GetData(), NumBytes);
		}
		CachedComponentSpace.Reset(Bones.Num());
		for (int32 Index = 0; Index < Bones.Num(); ++Index)
		{
			CachedComponentSpace.Add(WalkToRoot(Bones, Index));
		}
		// An edit can leave the bone count unchanged, so the size comparison in
		// GetRefBasesInvMatrix would not notice it without this flag.
		bRefBasesInvStale = true;
		RefPosesSerial = ++GLastRefPosesSerial;
	}
	// Refers to the cache itself: a call after a bone edit refills the array behind references
	// handed out earlier.
	return CachedComponentSpace;
}

const TArray<FMatrix>& USkeletalMesh::GetRefBasesInvMatrix() const
{
	// Fetched before the test below, because this call may rebuild the poses and set the stale
	// flag.
	const TArray<FTransform>& Poses = GetRefPosesComponentSpace();
	if (bRefBasesInvStale || CachedRefBasesInv.Num() != Poses.Num())
	{
		CachedRefBasesInv.Reset(Poses.Num());
		for (const FTransform& Pose : Poses)
		{
			CachedRefBasesInv.Add(Pose.ToMatrixWithScale().Inverse());
		}
		bRefBasesInvStale = false;
	}
	return CachedRefBasesInv;
}

bool USkeletalMesh::IsBoneRequiredAtLODZero(int32 BoneIndex) const
{
	if (!Bones.IsValidIndex(BoneIndex))
	{
		return false;
	}
	return LODZeroRequiredBones.Num() == 0 || LODZeroRequiredBones.Contains(BoneIndex);
}

bool USkeletalMesh::IsRefPoseCacheCurrent() const
{
	// Bit for bit: a pose edited to an equal value within tolerance is still another pose.
	const int32 NumBytes = Bones.Num() * static_cast<int32>(sizeof(FMeshBoneInfo));
	return CachedComponentSpace.Num() == Bones.Num() && CachedBoneBytes.Num() == NumBytes
		&& (NumBytes == 0 || std::memcmp(CachedBoneBytes.GetData(), Bones.GetData(), NumBytes) == 0);
}

