#pragma once

#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"

#include <initializer_list>
#include <utility>

// A skeleton of named bones in order, each with the index of its parent (INDEX_NONE for the
// root), all in the identity reference pose.
inline USkeleton* MakeTestSkeleton(UObject* Outer, std::initializer_list<std::pair<const TCHAR*, int32>> Bones)
{
	USkeleton* Skeleton = NewObject<USkeleton>(Outer);
	for (const std::pair<const TCHAR*, int32>& Bone : Bones)
	{
		FMeshBoneInfo& Info = Skeleton->Bones.AddDefaulted_GetRef();
		Info.Name = Bone.first;
		Info.ParentIndex = Bone.second;
	}
	return Skeleton;
}

// A track of the bone's keys, authored and played alike.
inline void AddTestBoneTrack(UAnimSequence* Sequence, int32 Bone, const TArray<FVector>& PosKeys, const TArray<FQuat>& RotKeys = {FQuat::Identity})
{
	FRawAnimSequenceTrack& Track = Sequence->RawAnimationData.AddDefaulted_GetRef();
	Track.PosKeys = PosKeys;
	Track.RotKeys = RotKeys;
	Sequence->TrackToSkeletonMapTable.AddDefaulted_GetRef().BoneTreeIndex = Bone;
	Sequence->CopyRawTracksToCompressed();
}

// A 1 s step of a foot: from the origin forward 100 units along X, at 100 units a second (the
// root stays at the origin).
inline UAnimSequence* MakeFootStepSequence(UObject* Outer)
{
	UAnimSequence* Sequence = NewObject<UAnimSequence>(Outer);
	Sequence->SequenceLength = 1.f;
	Sequence->Skeleton = MakeTestSkeleton(Outer, {{TEXT("root"), INDEX_NONE}, {TEXT("foot_l"), 0}});
	AddTestBoneTrack(Sequence, 0, {FVector::ZeroVector});
	AddTestBoneTrack(Sequence, 1, {FVector::ZeroVector, FVector(100.f, 0.f, 0.f)});
	return Sequence;
}
