// The ghost playback: the time it plays, the pose it gives a mesh between two snapshots, the
// height eased onto the floor and the attached meshes shown, hidden and reused.
#include "CoreMinimal.h"
#include "Components/PoseableMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CoreGlobals.h"
#include "Engine/AssetManager.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "GhostManagerTestTypes.h"
#include "GhostWorldTest.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
	// Snapshot i at time i, the root at (100 i, 0, 0), two bones ("spine" turning a quarter a
	// second about Z, "head" still), one static mesh "gun" on "hand_r" from the second on.
	FSocialGhostReplay MakeReplay(int32 Count)
	{
		FSocialGhostReplay Replay;
		Replay.Version = FSocialGhostReplay::CurrentVersion;
		Replay.BoneNames = {TEXT("spine"), TEXT("head")};
		for (int32 Index = 0; Index < Count; ++Index)
		{
			FSocialGhostReplaySnapshot& Snapshot = Replay.Snapshots.AddDefaulted_GetRef();
			// The stamps start at 50, not 0, while the tests set positions from 0: playback time
			// counts from the first snapshot. Three snapshots therefore make a replay of 2 s.
			Snapshot.Timestamp = 50.0 + Index;
			Snapshot.RootTransform.SetTranslation(FVector(100.f * Index, 0.f, 0.f));
			Snapshot.BoneTransforms.Add(FTransform(FQuat(FVector::UpVector, HALF_PI * Index), FVector(0.f, 0.f, 20.f)));
			Snapshot.BoneTransforms.Add(FTransform(FVector(0.f, 0.f, 15.f)));
			// The flags hold the snapshot's index, so a test can read back which snapshot playback
			// is on.
			Snapshot.Flags = static_cast<uint16>(Index);
		}
		return Replay;
	}

	class FSocialGhostPlaybackTest : public FGhostWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FGhostWorldTest::SetUp();
			// The mesh asset lives in the transient package and is held by a raw pointer, so it is
			// rooted until TearDown.
			Skeleton = NewObject<USkeletalMesh>(GetTransientPackage());
			Skeleton->AddToRoot();
			// The bones differ from the replay's on purpose. "spine" is index 1 here and 0 in the
			// replay, "head" exists only there, and "root" and "hand_r" only here, so matching by
			// index would move the wrong bones.
			Skeleton->Bones.Add(FMeshBoneInfo{TEXT("root"), INDEX_NONE, FTransform(FVector(0.f, 0.f, 1.f))});
			Skeleton->Bones.Add(FMeshBoneInfo{TEXT("spine"), 0, FTransform(FVector(0.f, 0.f, 2.f))});
			Skeleton->Bones.Add(FMeshBoneInfo{TEXT("hand_r"), 1, FTransform(FVector(3.f, 0.f, 0.f))});
			Figure = World->SpawnActor<APlaybackTestFigure>(FVector(0.f, 0.f, 5000.f), FRotator::ZeroRotator);
			Figure->Mesh->SetSkinnedAssetAndUpdate(Skeleton);
		}

		virtual void TearDown() override
		{
			Skeleton->RemoveFromRoot();
			FGhostWorldTest::TearDown();
		}

		USocialGhostPlaybackComponent* Playback() const { return Figure->Playback; }
		FVector Root() const { return Figure->Mesh->GetComponentLocation(); }

		USkeletalMesh* Skeleton = nullptr;
		APlaybackTestFigure* Figure = nullptr;
	};
}

TEST_F(FSocialGhostPlaybackTest, ThePositionStaysWithinTheReplayLoopsWhenAskedAndCompletesJustBeforeTheEnd)
{
	// Three snapshots give a length of 2 s, the upper bound of the cases below.
	Playback()->SetReplay(MakeReplay(3), FTransform::Identity);
	struct FCase
	{
		const char* Name;
		float Set;
		float Expected;
	};
	const FCase Cases[] = {{"before the start", -3.f, 0.f}, {"within", 1.25f, 1.25f}, {"beyond the end", 7.f, 2.f}};
	for (const FCase& Case : Cases)
	{
		Playback()->SetPosition(Case.Set);
		EXPECT_FLOAT_EQ(Playback()->GetPosition(), Case.Expected) << Case.Name;
	}
	// 1.9989 s is still short of the 1.999 s at which the replay counts as complete; 1.9991 s is
	// past it.
	Playback()->SetPosition(2.f - 0.0011f);
	EXPECT_FALSE(Playback()->IsComplete());
	Playback()->SetPosition(2.f - 0.0009f);
	EXPECT_TRUE(Playback()->IsComplete()) << "0.001 s early";

	// Play starts again from zero, though the position was left almost at the end.
	Playback()->Play();
	EXPECT_EQ(Playback()->GetPosition(), 0.f);
	Playback()->SetLooping(true);
	Playback()->TickComponent(2.25f, LEVELTICK_All, nullptr);
	EXPECT_FLOAT_EQ(Playback()->GetPosition(), 0.25f) << "the length and a quarter wraps";
	Playback()->SetLooping(false);
	// From 0.25 s, one second at double rate would reach 2.25 s. With looping off it is held at 2
	// instead of wrapping to 0.25 again.
	Playback()->SetPlayRate(2.f);
	Playback()->TickComponent(1.f, LEVELTICK_All, nullptr);
	EXPECT_FLOAT_EQ(Playback()->GetPosition(), 2.f) << "twice as fast, held at the end";
	// At the very end the flags come from snapshot 1, the start of the last interval, not from
	// snapshot 2.
	EXPECT_EQ(Playback()->GetCurrentSnapshotFlags(), 1) << "the snapshot before the end";
	Playback()->Stop();
	// After Stop a tick must leave the position alone.
	Playback()->TickComponent(1.f, LEVELTICK_All, nullptr);
	EXPECT_FLOAT_EQ(Playback()->GetPosition(), 2.f);
}

TEST_F(FSocialGhostPlaybackTest, APoseBlendsTheSnapshotsAroundItsTimeInTheRoomsTransformBoneByName)
{
	const FTransform Room(FQuat::Identity, FVector(1000.f, 0.f, 5000.f));
	Playback()->SetReplay(MakeReplay(2), Room);
	// The last two arguments turn on the attached meshes and the snap to the floor; both are off
	// so that only the blend is tested.
	Playback()->SetMeshPose(Figure->Mesh, 0.5f, false, false);
	// The roots are at X = 0 and 100, so half way is 50, and the room's offset of 1,000 makes it
	// 1,050.
	EXPECT_TRUE(Root().Equals(FVector(1050.f, 0.f, 5000.f), 1e-3f)) << "half way, in the room";
	const TArray<FTransform>& Bones = Figure->Mesh->BoneSpaceTransforms;
	ASSERT_EQ(Bones.Num(), 3);
	// An unnamed bone is set to identity, not to its reference pose, whose Z is 1.
	EXPECT_TRUE(Bones[0].Equals(FTransform::Identity)) << "a bone the replay does not name";
	EXPECT_NEAR(FMath::RadiansToDegrees(Bones[1].GetRotation().GetAngle()), 45.f, 0.1f) << "the spine half way through its quarter turn";
	EXPECT_TRUE(Bones[2].Equals(FTransform::Identity)) << "hand_r is not recorded";
	// The root is identity, so the spine's component-space height is its recorded 20; a root in
	// its reference pose would make it 21.
	EXPECT_TRUE(Figure->Mesh->GetComponentSpacePose()[1].GetLocation().Equals(FVector(0.f, 0.f, 20.f), 1e-3f)) << "the component-space pose follows";

	// One snapshot is its own pose at every time.
	Playback()->SetReplay(MakeReplay(1), FTransform::Identity);
	for (const float Time : {0.f, 3.f, -1.f})
	{
		Playback()->SetMeshPose(Figure->Mesh, Time, false, false);
		EXPECT_TRUE(Root().Equals(FVector::ZeroVector, 1e-3f)) << Time;
	}

	// Snapshots with unequal bone counts leave the mesh as it was.
	FSocialGhostReplay Uneven = MakeReplay(2);
	// The second snapshot now has one bone and the first has two, so the pair cannot be blended.
	Uneven.Snapshots[1].BoneTransforms.Pop();
	Playback()->SetReplay(Uneven, Room);
	// Moved after SetReplay, so that anything SetReplay does to the mesh cannot hide a change made
	// by SetMeshPose.
	Figure->Mesh->SetWorldLocation(FVector(7.f, 7.f, 7.f));
	Playback()->SetMeshPose(Figure->Mesh, 0.5f, false, false);
	EXPECT_TRUE(Root().Equals(FVector(7.f, 7.f, 7.f))) << "unequal bones: untouched";
	// An empty replay poses nothing.
	Playback()->SetReplay(FSocialGhostReplay(), Room);
	Playback()->SetMeshPose(Figure->Mesh, 0.f, true, true);
	// The mesh is still where the previous case put it, although both options were on this time.
	EXPECT_TRUE(Root().Equals(FVector(7.f, 7.f, 7.f)));
}

TEST_F(FSocialGhostPlaybackTest, TheFigureEasesOntoAFloorALittleBelowAndIgnoresOneFarBelow)
{
	struct FCase
	{
		// FloorBelow is the depth of the floor under the recorded root. FirstPose and Settled are
		// the heights expected right after SetMeshPose and after the ticks.
		const char* Name;
		float FloorBelow;
		bool bSnap;
		float FirstPose;
		float Settled;
	};
	const FCase Cases[] = {
		{"40 below, eased", 40.f, false, 0.f, -40.f},
		{"40 below, snapped", 40.f, true, -40.f, -40.f},
		{"120 below", 120.f, false, 0.f, 0.f},
	};
	float X = 0.f;
	for (const FCase& Case : Cases)
	{
		// Each case gets its own place along X, so the floors of earlier cases are never
		// underneath.
		X += 20000.f;
		SpawnBlock(FVector(X, 0.f, -Case.FloorBelow), FVector(500.f, 500.f, 50.f));
		// The offset persists between poses; without the reset the second case would start from
		// the 40 already settled in the first.
		Figure->Playback->CurrentFloorOffset = 0.f;
		Playback()->SetReplay(MakeReplay(1), FTransform(FVector(X, 0.f, 0.f)));
		Playback()->SetMeshPose(Figure->Mesh, 0.f, false, Case.bSnap);
		EXPECT_NEAR(Root().Z, Case.FirstPose, 1e-2f) << Case.Name << ": the first pose";
		Playback()->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
		// Only the eased case has a path to check: after one frame of 1/60 s it must have covered
		// more than 1 but less than 10 of the 40 units.
		if (!Case.bSnap && Case.Settled != 0.f)
		{
			EXPECT_LT(Root().Z, -1.f) << Case.Name << ": on its way down";
			EXPECT_GT(Root().Z, -10.f) << Case.Name << ": not at once";
		}
		// 240 frames are four seconds, enough for the easing to come within 0.05 of its goal.
		for (int32 Frame = 0; Frame < 240; ++Frame)
		{
			Playback()->TickComponent(1.f / 60.f, LEVELTICK_All, nullptr);
		}
		EXPECT_NEAR(Root().Z, Case.Settled, 0.05f) << Case.Name << ": settled";
	}
}

TEST_F(FSocialGhostPlaybackTest, AttachedMeshesShowOnceLoadedHideWhenGoneAndAreReused)
{
	UStaticMesh* Gun = NewObject<UStaticMesh>(GetTransientPackage(), TEXT("GhostTestGunMesh"));
	Gun->AddToRoot();
	FSocialGhostReplay Replay = MakeReplay(3);
	FSocialGhostReplaySnapshotAttachedMesh Attached;
	// The replay names the mesh by its path, and the same string is the key in LoadedAssets.
	Attached.MeshName = Gun->GetPathName();
	Attached.SocketName = TEXT("hand_r");
	Attached.Transform = FTransform(FVector(0.f, 10.f, 0.f));
	// The gun is in snapshots 0 and 2 but not in 1, so one replay covers showing, hiding and
	// showing again.
	Replay.Snapshots[0].AttachedMeshes.Add(Attached);
	Replay.Snapshots[2].AttachedMeshes.Add(Attached);
	Playback()->SetReplay(Replay, FTransform::Identity);
	EXPECT_TRUE(Playback()->AttachedMeshes.IsEmpty()) << "the gun is not loaded yet";
	// Entering the asset by hand plays the part of a finished load. The next pose picks it up
	// without a new SetReplay.
	Playback()->LoadedAssets.Add(Attached.MeshName, Gun);
	Playback()->SetMeshPose(Figure->Mesh, 0.f, true, false);
	ASSERT_EQ(Playback()->AttachedMeshes.Num(), 1) << "it appears on a later pose";
	UMeshComponent* Shown = Playback()->AttachedMeshes[0];
	EXPECT_TRUE(Shown->IsVisible());
	EXPECT_EQ(Shown->GetAttachParent(), Figure->Mesh);
	EXPECT_EQ(Shown->GetAttachSocketName(), FName(TEXT("hand_r")));
	// The meshes shown are those of the snapshot before the time.
	Playback()->SetMeshPose(Figure->Mesh, 1.5f, true, false);
	// At 1.5 s the snapshot before the time is 1, which has no gun. The component is hidden and
	// detached but stays in the list for reuse.
	EXPECT_FALSE(Shown->IsVisible()) << "gone from the snapshot: hidden";
	EXPECT_EQ(Shown->GetAttachParent(), nullptr);
	// 2.5 s is past the end, so the last snapshot applies and its gun returns.
	Playback()->SetMeshPose(Figure->Mesh, 2.5f, true, false);
	ASSERT_EQ(Playback()->AttachedMeshes.Num(), 1) << "back: the same component";
	EXPECT_TRUE(Shown->IsVisible());
	// This switch outranks the pose: the call below asks for attached meshes and the gun still
	// stays hidden.
	Playback()->SetAttachedMeshesVisible(false);
	Playback()->SetMeshPose(Figure->Mesh, 2.5f, true, false);
	EXPECT_FALSE(Shown->IsVisible());
	Gun->RemoveFromRoot();
}

TEST_F(FSocialGhostPlaybackTest, OnlyMeshesOfKnownWeaponsAreLoaded)
{
	UStaticMesh* Gun = NewObject<UStaticMesh>(GetTransientPackage(), TEXT("GhostTestKnownGunMesh"));
	Gun->AddToRoot();
	// The mesh is set on the weapon class's default object, which is what makes its path one of a
	// known weapon. That object is shared by the whole process, hence the reset at the end.
	GetDefault<AGhostTestMeshedGun>()->ShownMesh->SetStaticMesh(Gun);
	FSocialGhostReplay Replay = MakeReplay(1);
	for (const FString& Name : {Gun->GetPathName(), FString(TEXT("/Game/Nowhere/Evil.Evil"))})
	{
		FSocialGhostReplaySnapshotAttachedMesh& Attached = Replay.Snapshots[0].AttachedMeshes.AddDefaulted_GetRef();
		Attached.MeshName = Name;
	}
	Playback()->SetReplay(Replay, FTransform::Identity);
	// The loads complete on a later frame.
	++GFrameCounter;
	// The frame counter was advanced first because pending loads are not finished in the frame
	// that asked for them.
	UAssetManager::GetStreamableManager().ProcessPendingRequests();
	EXPECT_EQ(Playback()->LoadedAssets.FindRef(Gun->GetPathName()), Gun);
	// Contains is checked rather than the value, since FindRef also gives null for an entry whose
	// load failed.
	EXPECT_FALSE(Playback()->LoadedAssets.Contains(TEXT("/Game/Nowhere/Evil.Evil"))) << "never asked for";
	GetDefault<AGhostTestMeshedGun>()->ShownMesh->SetStaticMesh(nullptr);
	Gun->RemoveFromRoot();
}

TEST_F(FSocialGhostPlaybackTest, AnAttachedMeshThatKeepsItsPlaceBlendsBetweenTheSnapshots)
{
	UStaticMesh* Gun = NewObject<UStaticMesh>(GetTransientPackage(), TEXT("GhostTestBlendedGunMesh"));
	Gun->AddToRoot();
	FSocialGhostReplay Replay = MakeReplay(2);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		FSocialGhostReplaySnapshotAttachedMesh& Attached = Replay.Snapshots[Index].AttachedMeshes.AddDefaulted_GetRef();
		Attached.MeshName = Gun->GetPathName();
		Attached.SocketName = TEXT("hand_r");
		// The offsets are 10 and 30 along Y, so half way between the snapshots the gun must sit at
		// 20.
		Attached.Transform = FTransform(FVector(0.f, 10.f + 20.f * Index, 0.f));
	}
	Playback()->SetReplay(Replay, FTransform::Identity);
	// The asset is entered after SetReplay and before the pose, which then creates the component
	// and places it at the blended offset.
	Playback()->LoadedAssets.Add(Gun->GetPathName(), Gun);
	Playback()->SetMeshPose(Figure->Mesh, 0.5f, true, false);
	ASSERT_EQ(Playback()->AttachedMeshes.Num(), 1);
	EXPECT_TRUE(Playback()->AttachedMeshes[0]->GetRelativeLocation().Equals(FVector(0.f, 20.f, 0.f), 1e-3f)) << "half way, though it keeps its place in the list";
	Gun->RemoveFromRoot();
}
