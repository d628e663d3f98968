#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;
struct FMeshBoneInfo;

// The bones of a skeletal mesh or a skeleton as the animation graph reads them: names, parents
// and the reference pose relative to each parent, in bone order (parents before children). A
// view of the asset's own bone list: it holds nothing of its own and lives no longer than it.
class ENGINE_API FReferenceSkeleton
{
public:
	FReferenceSkeleton() = default;
	explicit FReferenceSkeleton(const USkeletalMesh* InMesh);
	// A skeleton's bones (no mesh).
	explicit FReferenceSkeleton(const TArray<FMeshBoneInfo>& InBones) : Bones(&InBones) {}

	const USkeletalMesh* GetMesh() const { return Mesh; }
	int32 GetNum() const;
	bool IsValidIndex(int32 BoneIndex) const { return BoneIndex >= 0 && BoneIndex < GetNum(); }
	// None, INDEX_NONE and identity for an index out of range.
	FName GetBoneName(int32 BoneIndex) const;
	int32 GetParentIndex(int32 BoneIndex) const;
	FTransform GetRefBonePose(int32 BoneIndex) const;
	int32 FindBoneIndex(FName BoneName) const;

private:
	const FMeshBoneInfo* Bone(int32 BoneIndex) const;

	const USkeletalMesh* Mesh = nullptr;
	const TArray<FMeshBoneInfo>* Bones = nullptr;
};
