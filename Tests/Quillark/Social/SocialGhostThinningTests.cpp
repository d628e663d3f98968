// The replay's thinning: which snapshots a blend of their neighbours shows as well.
#include "CoreMinimal.h"
#include "Game/Social/SocialGhostReplay.h"

#include <gtest/gtest.h>

namespace
{
	// Snapshots 1/30 s apart walking along X 10 units a frame, one still bone.
	FSocialGhostReplay Walk(int32 Count)
	{
		FSocialGhostReplay Replay;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			FSocialGhostReplaySnapshot& Snapshot = Replay.Snapshots.AddDefaulted_GetRef();
			// Frame 3 falls at 0.1 s, the widest gap that thinning with a rate of 10 may leave.
			Snapshot.Timestamp = Index / 30.0;
			Snapshot.RootTransform.SetTranslation(FVector(10.f * Index, 0.f, 0.f));
			Snapshot.BoneTransforms.Add(FTransform(FVector(0.f, 0.f, 50.f)));
			// The same flags on each snapshot, so in a plain walk they are no reason to keep one.
			Snapshot.Flags = FSocialGhostReplaySnapshot::FlagOnMovementBase;
		}
		return Replay;
	}

	// The timestamps differ from frame to frame, so they tell which snapshots have survived.
	TArray<double> Times(const FSocialGhostReplay& Replay)
	{
		TArray<double> Out;
		for (const FSocialGhostReplaySnapshot& Snapshot : Replay.Snapshots)
		{
			Out.Add(Snapshot.Timestamp);
		}
		return Out;
	}
}

TEST(FSocialGhostReplayThinning, ASnapshotGoesOnlyWhenItsNeighboursBlendShowItAsWell)
{
	// Change alters the middle one of three snapshots; bWideGap also moves the last two apart in
	// time.
	struct FCase
	{
		const char* Name;
		TFunction<void(FSocialGhostReplaySnapshot& Middle)> Change;
		bool bMiddleKept;
		bool bWideGap = false;
	};
	// Several cases come in pairs on either side of a limit: the root between 79 and 81 units, a
	// bone between 3 and 5 units, a turn between 0.1 and 10 degrees.
	const FCase Cases[] = {
		{"a straight walk", [](FSocialGhostReplaySnapshot&) {}, false},
		{"flags that differ", [](FSocialGhostReplaySnapshot& M) { M.Flags |= FSocialGhostReplaySnapshot::FlagDead; }, true},
		{"one more attached mesh", [](FSocialGhostReplaySnapshot& M) { M.AttachedMeshes.AddDefaulted(); }, true},
		{"the root 79 units off the line", [](FSocialGhostReplaySnapshot& M) { M.RootTransform.AddToTranslation(FVector(0.f, 79.f, 0.f)); }, false},
		{"the root 81 units off the line", [](FSocialGhostReplaySnapshot& M) { M.RootTransform.AddToTranslation(FVector(0.f, 81.f, 0.f)); }, true},
		{"a bone 5 units off", [](FSocialGhostReplaySnapshot& M) { M.BoneTransforms[0].AddToTranslation(FVector(5.f, 0.f, 0.f)); }, true},
		{"a bone 3 units off", [](FSocialGhostReplaySnapshot& M) { M.BoneTransforms[0].AddToTranslation(FVector(3.f, 0.f, 0.f)); }, false},
		{"a bone turned 10 degrees", [](FSocialGhostReplaySnapshot& M) { M.BoneTransforms[0].SetRotation(FQuat(FVector::UpVector, FMath::DegreesToRadians(10.f))); }, true},
		{"a bone turned 0.1 degrees", [](FSocialGhostReplaySnapshot& M) { M.BoneTransforms[0].SetRotation(FQuat(FVector::UpVector, FMath::DegreesToRadians(0.1f))); }, false},
		{"no bones", [](FSocialGhostReplaySnapshot& M) { M.BoneTransforms.Reset(); }, false},
		{"neighbours 0.2 s apart", [](FSocialGhostReplaySnapshot&) {}, true, true},
	};
	for (const FCase& Case : Cases)
	{
		// The neighbours stand at X 0 and 20, so their blend at the middle's time is X 10, just
		// where the unchanged middle stands. An offset added to it is therefore its whole distance
		// from the blend.
		FSocialGhostReplay Replay = Walk(3);
		Case.Change(Replay.Snapshots[1]);
		if (Case.bWideGap)
		{
			// The middle stays halfway in time, so the blend would still match it; the 0.2 s
			// between its neighbours is what keeps it.
			Replay.Snapshots[1].Timestamp = 0.1;
			Replay.Snapshots[2].Timestamp = 0.2;
		}
		// Read before thinning, which can change the array.
		const double Last = Replay.Snapshots.Last().Timestamp;
		Replay.Thin(10.f, 30.f);
		EXPECT_EQ(Replay.Snapshots.Num(), Case.bMiddleKept ? 3 : 2) << Case.Name;
		EXPECT_DOUBLE_EQ(Replay.Snapshots[0].Timestamp, 0.0) << Case.Name << ": the first stays";
		EXPECT_DOUBLE_EQ(Replay.Snapshots.Last().Timestamp, Last) << Case.Name << ": the last stays";
	}
}

TEST(FSocialGhostReplayThinning, PassesRepeatUntilTheNeighboursAreFartherApartThanTheSlowestFrameRate)
{
	FSocialGhostReplay Replay = Walk(7);
	// Serialized before thinning, for comparison with the thinned replay's bytes at the end.
	const TArray<uint8> Before = Replay.GetSerializedData();
	// Frames 0 to 6 lose 1, 3 and 5, each removal leaving 2/30 s, about 0.067 s. Taking out frame
	// 2 as well would leave 4/30 s, about 0.133 s, which is over the limit, so four snapshots
	// remain.
	Replay.Thin(10.f, 30.f);
	// 0.1 s is the widest gap a removal may leave.
	const TArray<double> Expected = {0.0, 2.0 / 30.0, 4.0 / 30.0, 6.0 / 30.0};
	ASSERT_EQ(Replay.Snapshots.Num(), Expected.Num());
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		EXPECT_NEAR(Times(Replay)[Index], Expected[Index], 1e-9);
	}
	// Checked before the replay is serialized again below, as that call could fill the cache anew.
	EXPECT_TRUE(Replay.GetCachedSerializedData().IsEmpty()) << "thinning empties the byte cache";
	EXPECT_NE(Replay.GetSerializedData(), Before);
}

TEST(FSocialGhostReplayThinning, ASnapshotWithFewerBonesIsComparedOverTheBonesBothHave)
{
	FSocialGhostReplay Replay = Walk(3);
	// Both neighbours get a second bone that the middle lacks. The first bone matches the blend,
	// so the middle goes; a differing bone count does not hold it back as a differing number of
	// attached meshes does.
	Replay.Snapshots[0].BoneTransforms.Add(FTransform(FVector(0.f, 0.f, 90.f)));
	Replay.Snapshots[2].BoneTransforms.Add(FTransform(FVector(0.f, 0.f, 90.f)));
	Replay.Thin(10.f, 30.f);
	EXPECT_EQ(Replay.Snapshots.Num(), 2);

	FSocialGhostReplaySnapshot Blend;
	// A plain blend would give about X 19.99998, and the vectors are compared exactly, so 20 comes
	// out only if the second snapshot is copied.
	FSocialGhostReplay::InterpolateSnapshots(Walk(1).Snapshots[0], Walk(3).Snapshots[2], 1.f - 1e-6f, Blend);
	EXPECT_EQ(Blend.RootTransform.GetTranslation(), FVector(20.f, 0.f, 0.f)) << "within 1e-5 of 1 the second is taken whole";
	// A copy, because the walk it is taken from is gone at the end of the statement.
	FSocialGhostReplaySnapshot A = Walk(1).Snapshots[0];
	FSocialGhostReplaySnapshot B = A;
	// This is the identity rotation with its sign turned round. Averaged component by component
	// with B's W of 1 it would give 0, which is no rotation at all.
	A.BoneTransforms[0].SetRotation(FQuat(0.f, 0.f, 0.f, -1.f));
	FSocialGhostReplay::InterpolateSnapshots(A, B, 0.5f, Blend);
	// The absolute value, because W of 1 and of -1 stand for the same rotation and either is a
	// right answer.
	EXPECT_NEAR(FMath::Abs(Blend.BoneTransforms[0].GetRotation().W), 1.f, 1e-5f) << "a quaternion's negation blends as itself, not through zero";
}
