#pragma once

#include "CoreMinimal.h"
#include "Animation/BoneContainer.h"

// One bone's new transform, as a skeletal control hands it back.
struct FBoneTransform
{
	FBoneTransform() = default;
	FBoneTransform(FCompactPoseBoneIndex InBoneIndex, const FTransform& InTransform) : BoneIndex(InBoneIndex), Transform(InTransform) {}

	FCompactPoseBoneIndex BoneIndex;
	FTransform Transform;
};

// A pose in local space (each bone relative to its parent), one transform per required bone of
// its bone container, in skeleton order.
class ENGINE_API FCompactPose
{
public:
	void SetBoneContainer(const FBoneContainer* InBoneContainer);
	const FBoneContainer& GetBoneContainer() const { return *BoneContainer; }
	bool HasBoneContainer() const { return BoneContainer != nullptr; }
	// Every bone in its reference pose.
	void ResetToRefPose();
	int32 GetNumBones() const { return Bones.Num(); }
	bool IsValidIndex(FCompactPoseBoneIndex Index) const { return Bones.IsValidIndex(Index.GetInt()); }
	FTransform& operator[](FCompactPoseBoneIndex Index) { return Bones[Index.GetInt()]; }
	const FTransform& operator[](FCompactPoseBoneIndex Index) const { return Bones[Index.GetInt()]; }
	const TArray<FTransform>& GetBones() const { return Bones; }
	// The other pose's transforms; the reference pose when it was made for other bones.
	void CopyBonesFrom(const FCompactPose& Other);

private:
	const FBoneContainer* BoneContainer = nullptr;
	TArray<FTransform> Bones;
};

// A pose in component space, made from a local pose: a bone's component-space transform is
// computed on demand from its parent's (the root's is its local one) and kept, marked computed.
// Setting one marks it computed too, so bones below it that are computed later follow it.
template <typename PoseType>
class FCSPose
{
public:
	void InitPose(const PoseType& LocalPose)
	{
		Pose = LocalPose;
		const int32 Num = Pose.GetNumBones();
		ComponentSpaceTransforms.SetNum(Num);
		Computed.Init(false, Num);
		if (Num > 0)
		{
			// The root's component-space transform is its local one: it counts as known.
			ComponentSpaceTransforms[0] = Pose[FCompactPoseBoneIndex(0)];
			Computed[0] = true;
		}
	}

	const PoseType& GetPose() const { return Pose; }
	int32 GetNumBones() const { return Pose.GetNumBones(); }
	bool IsValidIndex(FCompactPoseBoneIndex Index) const { return Pose.IsValidIndex(Index); }
	bool IsComputed(FCompactPoseBoneIndex Index) const { return Computed.IsValidIndex(Index.GetInt()) && Computed[Index.GetInt()]; }

	// Identity for an index outside the pose.
	const FTransform& GetComponentSpaceTransform(FCompactPoseBoneIndex Index)
	{
		if (!IsValidIndex(Index))
		{
			return FTransform::Identity;
		}
		CalculateComponentSpaceTransform(Index);
		return ComponentSpaceTransforms[Index.GetInt()];
	}

	void SetComponentSpaceTransform(FCompactPoseBoneIndex Index, const FTransform& NewTransform)
	{
		if (IsValidIndex(Index))
		{
			ComponentSpaceTransforms[Index.GetInt()] = NewTransform;
			Computed[Index.GetInt()] = true;
		}
	}

	// Sets each bone's component-space transform; bones below one of them that were already
	// computed are brought back to their local transforms first, so that they follow it.
	void SafeSetCSBoneTransforms(const TArray<FBoneTransform>& BoneTransforms)
	{
		for (const FBoneTransform& BoneTransform : BoneTransforms)
		{
			const int32 Set = BoneTransform.BoneIndex.GetInt();
			if (!Computed.IsValidIndex(Set))
			{
				continue;
			}
			for (int32 Child = Set + 1; Child < Computed.Num(); ++Child)
			{
				if (Computed[Child] && IsBelow(Child, Set))
				{
					// Its parent's component-space transform is still the old one here.
					const FCompactPoseBoneIndex Parent = Pose.GetBoneContainer().GetParentBoneIndex(FCompactPoseBoneIndex(Child));
					Pose[FCompactPoseBoneIndex(Child)] = ComponentSpaceTransforms[Child].GetRelativeTransform(GetComponentSpaceTransform(Parent));
				}
			}
			for (int32 Child = Set + 1; Child < Computed.Num(); ++Child)
			{
				if (Computed[Child] && IsBelow(Child, Set))
				{
					Computed[Child] = false;
				}
			}
			SetComponentSpaceTransform(BoneTransform.BoneIndex, BoneTransform.Transform);
		}
	}

	// The local pose of every computed bone (relative to its parent's component-space
	// transform); bones never computed keep their local transforms.
	static void ConvertComponentPosesToLocalPoses(FCSPose& InPose, PoseType& OutPose)
	{
		OutPose = InPose.Pose;
		const FBoneContainer& Bones = InPose.Pose.GetBoneContainer();
		for (int32 Bone = InPose.Computed.Num() - 1; Bone > 0; --Bone)
		{
			if (!InPose.Computed[Bone])
			{
				continue;
			}
			const FCompactPoseBoneIndex Parent = Bones.GetParentBoneIndex(FCompactPoseBoneIndex(Bone));
			const FTransform& ParentTransform = Parent.IsValid() ? InPose.GetComponentSpaceTransform(Parent) : FTransform::Identity;
			OutPose[FCompactPoseBoneIndex(Bone)] = InPose.ComponentSpaceTransforms[Bone].GetRelativeTransform(ParentTransform);
		}
		if (InPose.Computed.Num() > 0)
		{
			OutPose[FCompactPoseBoneIndex(0)] = InPose.ComponentSpaceTransforms[0];
		}
	}

private:
	void CalculateComponentSpaceTransform(FCompactPoseBoneIndex Index)
	{
		if (Computed[Index.GetInt()])
		{
			return;
		}
		const FCompactPoseBoneIndex Parent = Pose.GetBoneContainer().GetParentBoneIndex(Index);
		if (Parent.IsValid())
		{
			CalculateComponentSpaceTransform(Parent);
			ComponentSpaceTransforms[Index.GetInt()] = Pose[Index] * ComponentSpaceTransforms[Parent.GetInt()];
		}
		else
		{
			ComponentSpaceTransforms[Index.GetInt()] = Pose[Index];
		}
		Computed[Index.GetInt()] = true;
	}

	bool IsBelow(int32 Bone, int32 Ancestor) const
	{
		const FBoneContainer& Bones = Pose.GetBoneContainer();
		for (FCompactPoseBoneIndex Parent = Bones.GetParentBoneIndex(FCompactPoseBoneIndex(Bone)); Parent.IsValid(); Parent = Bones.GetParentBoneIndex(Parent))
		{
			if (Parent.GetInt() == Ancestor)
			{
				return true;
			}
		}
		return false;
	}

	PoseType Pose;
	TArray<FTransform> ComponentSpaceTransforms;
	TArray<bool> Computed;
};
