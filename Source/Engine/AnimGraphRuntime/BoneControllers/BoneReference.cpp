/*
 * Resolves a bone name to a skeleton index and remembers which required set, by address and serial
 * number, the index was found in.
 */
#include "BoneControllers/BoneReference.h"

bool FBoneReference::Initialize(const FBoneContainer& RequiredBones)
{
	const int32 Found = RequiredBones.GetReferenceSkeleton().FindBoneIndex(BoneName);
	BoneIndex = RequiredBones.Contains(Found) ? Found : INDEX_NONE;
	InitializedFor = &RequiredBones;
	InitializedSerial = RequiredBones.GetSerialNumber();
	return BoneIndex != INDEX_NONE;
}

bool FBoneReference::IsValidToEvaluate(const FBoneContainer& RequiredBones) const
{
	// The address alone would miss a container that was rebuilt in place under a new serial.
	return BoneIndex != INDEX_NONE && InitializedFor == &RequiredBones && InitializedSerial == RequiredBones.GetSerialNumber() && RequiredBones.Contains(BoneIndex);
}

FCompactPoseBoneIndex FBoneReference::GetCompactPoseIndex(const FBoneContainer& RequiredBones) const
{
	return IsValidToEvaluate(RequiredBones) ? RequiredBones.GetCompactPoseIndexFromSkeletonIndex(BoneIndex) : FCompactPoseBoneIndex();
}
