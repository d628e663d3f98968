/*
 * Builds small skeletal meshes and checks how a bone container selects bones and how a
 * component-space pose is computed from local transforms and converted back. The container
 * renumbers the required bones into compact indices, which the poses then use. A component-space
 * pose computes bones when they are asked for, so the order of reads and writes in the last test
 * matters.
 */
#include "Animation/AnimNodeBase.h"
#include "Animation/BoneContainer.h"
#include "Animation/BonePose.h"
#include "Engine/SkeletalMesh.h"

#include <gtest/gtest.h>

namespace
{
	// root -> a -> b, root -> c; each bone 10 above its parent, a turned 90 degrees about Z.
	USkeletalMesh* MakeChain(TArray<int32> Parents = {INDEX_NONE, 0, 1, 0})
	{
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>();
		// Parents may hold at most these four entries, since each index picks a name here.
		const TCHAR* Names[] = {TEXT("root"), TEXT("a"), TEXT("b"), TEXT("c")};
		for (int32 Index = 0; Index < Parents.Num(); ++Index)
		{
			FMeshBoneInfo Bone;
			Bone.Name = Names[Index];
			Bone.ParentIndex = Parents[Index];
			Bone.RefPose = FTransform(Index == 1 ? FRotator(0.f, 90.f, 0.f) : FRotator::ZeroRotator, FVector(0.f, 0.f, 10.f));
			Mesh->Bones.Add(Bone);
		}
		return Mesh;
	}
}

TEST(FBoneContainerTest, RequiredBonesBringTheirAncestorsAndDropWhatTheSkeletonLacks)
{
	USkeletalMesh* Mesh = MakeChain();
	struct FCase
	{
		const TCHAR* Name;
		TArray<int32> Asked;
		TArray<int32> Required;
	};
	const FCase Cases[] = {
		{TEXT("every bone"), {0, 1, 2, 3}, {0, 1, 2, 3}},
		{TEXT("a leaf brings its chain"), {2}, {0, 1, 2}},
		{TEXT("out of range and negative dropped"), {3, 9, -2}, {0, 3}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FBoneContainer Bones;
		Bones.InitializeTo(FReferenceSkeleton(Mesh), Case.Asked);
		EXPECT_EQ(Bones.GetBoneIndicesArray(), Case.Required);
		for (int32 Compact = 0; Compact < Bones.GetNumBones(); ++Compact)
		{
			// Compact indices differ from mesh indices once bones are dropped, so the parent is
			// mapped back before comparing. Asking for {3, 9, -2} keeps bones 0 and 3: compact 1
			// is bone 3, and its parent, compact 0, maps to bone 0.
			const int32 Parent = Bones.GetParentBoneIndex(FCompactPoseBoneIndex(Compact)).GetInt();
			EXPECT_EQ(Parent == INDEX_NONE ? INDEX_NONE : Bones.GetSkeletonIndex(FCompactPoseBoneIndex(Parent)), Mesh->Bones[Case.Required[Compact]].ParentIndex);
		}
	}
	EXPECT_FALSE(FBoneContainer().GetParentBoneIndex(FCompactPoseBoneIndex(5)).IsValid());
}

TEST(FBoneContainerTest, AParentThatDoesNotComeBeforeItsChildMakesTheChildARoot)
{
	// Bone 1 names the later bone 2 and bone 3 names a bone that does not exist, so both become
	// roots. Bone 2 names bone 1, which comes first, and keeps it.
	USkeletalMesh* Mesh = MakeChain({INDEX_NONE, 2, 1, 7});
	FBoneContainer Bones;
	Bones.InitializeTo(FReferenceSkeleton(Mesh));
	EXPECT_FALSE(Bones.GetParentBoneIndex(FCompactPoseBoneIndex(1)).IsValid());
	EXPECT_EQ(Bones.GetParentBoneIndex(FCompactPoseBoneIndex(2)).GetInt(), 1);
	EXPECT_FALSE(Bones.GetParentBoneIndex(FCompactPoseBoneIndex(3)).IsValid());
}

TEST(FCSPoseTest, ComputesFromTheParentOnDemandAndBonesBelowASetOneFollowIt)
{
	USkeletalMesh* Mesh = MakeChain();
	FBoneContainer Bones;
	Bones.InitializeTo(FReferenceSkeleton(Mesh));
	FCompactPose Local;
	Local.SetBoneContainer(&Bones);
	Local.ResetToRefPose();
	FCSPose<FCompactPose> Pose;
	Pose.InitPose(Local);
	const FCompactPoseBoneIndex A(1), B(2);
	EXPECT_TRUE(Pose.IsComputed(FCompactPoseBoneIndex(0)));
	EXPECT_FALSE(Pose.IsComputed(B));
	// Three bones of 10 each add up to 30. The read computes a on the way, as the next check
	// shows.
	EXPECT_TRUE(Pose.GetComponentSpaceTransform(B).GetTranslation().Equals(FVector(0.f, 0.f, 30.f), 1e-4f));
	EXPECT_TRUE(Pose.IsComputed(A));
	EXPECT_TRUE(Pose.GetComponentSpaceTransform(FCompactPoseBoneIndex(9)).Equals(FTransform::Identity));

	// Moving a: b, already computed, is brought back to its local transform and follows.
	Pose.SafeSetCSBoneTransforms({FBoneTransform(A, FTransform(FRotator::ZeroRotator, FVector(5.f, 0.f, 20.f)))});
	// The new a stands at (5, 0, 20) without rotation, and b adds its own 10 upwards.
	EXPECT_TRUE(Pose.GetComponentSpaceTransform(B).GetTranslation().Equals(FVector(5.f, 0.f, 30.f), 1e-4f));
	EXPECT_TRUE(Pose.GetComponentSpaceTransform(B).GetRotation().Equals(FQuat::Identity, 1e-4f)) << "b keeps a's new rotation";

	FCompactPose Back;
	FCSPose<FCompactPose>::ConvertComponentPosesToLocalPoses(Pose, Back);
	// Local again means relative to the root at height 10: (5, 0, 20) becomes (5, 0, 10). The
	// local transforms of b and c come back unchanged.
	EXPECT_TRUE(Back[A].GetTranslation().Equals(FVector(5.f, 0.f, 10.f), 1e-4f));
	EXPECT_TRUE(Back[B].Equals(Local[B], 1e-4f));
	EXPECT_TRUE(Back[FCompactPoseBoneIndex(3)].Equals(Local[FCompactPoseBoneIndex(3)], 1e-4f));
}
