// Bone queries of an animation sequence over a 25-bone skeleton whose every bone has 61 keys of
// location and rotation (2 s at 30 keys a second):
//  - BM_BoneTransform: one bone 8 parents below the root, in component space with the root's own
//    (9 tracks sampled and composed). Budget: 1 us.
//  - BM_PoseMatch: the best-matching time for 10 tracked bones over the 2 s sequence at 1/30 s
//    steps (61 samples of every bone and its chain). Budget: 100 us.
// Counter: "allocs" per call (0: the bone-to-track map and the poses stay on the stack).
#include "CoreMinimal.h"
#include "AllocationCounter.h"
#include "Animation/AnimSequence.h"
#include "Animation/Skeleton.h"
#include "CorvainAnimationUtil.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 BoneBenchKeys = 61;

	struct FBoneBenchBone
	{
		const TCHAR* Name;
		int32 Parent;
	};

	const FBoneBenchBone BoneBenchSkeleton[] = {
		{TEXT("root"), INDEX_NONE}, {TEXT("pelvis"), 0}, {TEXT("spine_01"), 1}, {TEXT("spine_02"), 2}, {TEXT("spine_03"), 3}, {TEXT("clavicle_l"), 4},
		{TEXT("upperarm_l"), 5}, {TEXT("lowerarm_l"), 6}, {TEXT("hand_l"), 7}, {TEXT("clavicle_r"), 4}, {TEXT("upperarm_r"), 9}, {TEXT("lowerarm_r"), 10},
		{TEXT("hand_r"), 11}, {TEXT("neck_01"), 4}, {TEXT("head"), 13}, {TEXT("thigh_l"), 1}, {TEXT("calf_l"), 15}, {TEXT("foot_l"), 16},
		{TEXT("ball_l"), 17}, {TEXT("thigh_r"), 1}, {TEXT("calf_r"), 19}, {TEXT("foot_r"), 20}, {TEXT("ball_r"), 21}, {TEXT("weapon_r"), 12},
		{TEXT("ik_foot_root"), 0},
	};

	// Every bone swings a little about its own axis and bobs along its parent's.
	UAnimSequence* MakeBoneBenchSequence()
	{
		USkeleton* Skeleton = NewObject<USkeleton>(GetTransientPackage());
		Skeleton->AddToRoot();
		UAnimSequence* Sequence = NewObject<UAnimSequence>(GetTransientPackage());
		Sequence->AddToRoot();
		Sequence->SequenceLength = 2.f;
		Sequence->Skeleton = Skeleton;
		for (int32 Bone = 0; Bone < static_cast<int32>(UE_ARRAY_COUNT(BoneBenchSkeleton)); ++Bone)
		{
			FMeshBoneInfo& Info = Skeleton->Bones.AddDefaulted_GetRef();
			Info.Name = BoneBenchSkeleton[Bone].Name;
			Info.ParentIndex = BoneBenchSkeleton[Bone].Parent;
			FRawAnimSequenceTrack& Track = Sequence->RawAnimationData.AddDefaulted_GetRef();
			for (int32 Key = 0; Key < BoneBenchKeys; ++Key)
			{
				const float Phase = 2.f * UE_PI * Key / (BoneBenchKeys - 1) + Bone;
				Track.PosKeys.Add(FVector(20.f + 3.f * FMath::Sin(Phase), 2.f * FMath::Cos(Phase), 1.f));
				Track.RotKeys.Add(FRotator(10.f * FMath::Sin(Phase), 15.f * FMath::Cos(Phase), 5.f).Quaternion());
			}
			Sequence->TrackToSkeletonMapTable.AddDefaulted_GetRef().BoneTreeIndex = Bone;
		}
		Sequence->CopyRawTracksToCompressed();
		return Sequence;
	}

	void ReportBoneBenchAllocations(benchmark::State& State, int64 Allocations)
	{
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}
}

static void BM_BoneTransform(benchmark::State& State)
{
	UAnimSequence* Sequence = MakeBoneBenchSequence();
	// hand_l: lowerarm, upperarm, clavicle, three spine bones, the pelvis and the root above it.
	const int32 Hand = 8;
	float Time = 0.f;
	double Sum = 0.0;
	AllocationCounter::Start();
	for (auto _ : State)
	{
		Time = Time >= 1.9f ? 0.f : Time + 0.013f;
		Sum += UCorvainAnimationUtil::GetAnimBoneTransformAtTime(Sequence, Time, Hand, false, true, false).GetTranslation().X;
	}
	ReportBoneBenchAllocations(State, AllocationCounter::Stop());
	benchmark::DoNotOptimize(Sum);
}
BENCHMARK(BM_BoneTransform);

static void BM_PoseMatch(benchmark::State& State)
{
	UAnimSequence* Sequence = MakeBoneBenchSequence();
	TArray<FTrackedCharacterBoneData> Tracked;
	for (const TCHAR* Name : {TEXT("pelvis"), TEXT("head"), TEXT("hand_l"), TEXT("hand_r"), TEXT("lowerarm_l"), TEXT("lowerarm_r"), TEXT("foot_l"), TEXT("foot_r"), TEXT("ball_l"), TEXT("ball_r")})
	{
		FTrackedCharacterBoneData& Bone = Tracked.AddDefaulted_GetRef();
		Bone.BoneName = Name;
		Bone.BoneLocation = FVector(30.f, 10.f, 50.f);
		Bone.BoneVelocity = FVector(100.f, 0.f, 0.f);
	}
	float Time = 0.f;
	float Score = 0.f;
	AllocationCounter::Start();
	for (auto _ : State)
	{
		UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(Sequence, Tracked, 1.f / 30.f, Time, Score);
		benchmark::DoNotOptimize(Score);
	}
	ReportBoneBenchAllocations(State, AllocationCounter::Stop());
}
BENCHMARK(BM_PoseMatch);
