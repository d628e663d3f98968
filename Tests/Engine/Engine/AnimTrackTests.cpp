// Montage slot tracks: segments at a time, the time within their animation, root motion through
// segments and loops, and the segments a content file gives.
#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Animation/AnimTrack.h"
#include "Private/ContentAssetLoader.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// A sequence of a length walking 100 along X over it.
	UAnimSequence* MakeWalk(float Length)
	{
		UAnimSequence* Sequence = NewObject<UAnimSequence>(GetTransientPackage());
		Sequence->SequenceLength = Length;
		Sequence->bEnableRootMotion = true;
		Sequence->SetRootMotionKeys({FRootMotionKey{0.f, FVector::ZeroVector, 0.f}, FRootMotionKey{Length, FVector(100.f, 0.f, 0.f), 0.f}});
		return Sequence;
	}

	FAnimSegment Segment(UAnimSequenceBase* Anim, float StartPos, float AnimStart, float AnimEnd, float Rate = 1.f, int32 Loops = 1)
	{
		FAnimSegment Result;
		Result.AnimReference = Anim;
		Result.StartPos = StartPos;
		Result.AnimStartTime = AnimStart;
		Result.AnimEndTime = AnimEnd;
		Result.AnimPlayRate = Rate;
		Result.LoopingCount = Loops;
		return Result;
	}
}

TEST(AnimTrackTest, TheSegmentAtATimeAndTheTimeWithinItsAnimation)
{
	UAnimSequence* Short = MakeWalk(1.f);
	UAnimSequence* Long = MakeWalk(2.f);
	FAnimTrack Track;
	// 0..1 Short; 1..3 the middle second of Long at half rate; a gap; 4..5 Short backwards at
	// double rate, twice.
	Track.AnimSegments = {Segment(Short, 0.f, 0.f, 1.f), Segment(Long, 1.f, 0.5f, 1.5f, 0.5f), Segment(Short, 4.f, 0.f, 1.f, -2.f, 2)};
	EXPECT_FLOAT_EQ(Track.GetLength(), 5.f);
	struct FCase
	{
		float Time;
		int32 Segment;
		float AnimTime;
	};
	const FCase Cases[] = {
		{0.f, 0, 0.f},
		{0.5f, 0, 0.5f},
		{1.f, 1, 0.5f}, // a shared boundary belongs to the later segment
		{2.f, 1, 1.f},
		{3.f, 1, 1.5f},
		{3.5f, INDEX_NONE, 0.f},
		{4.f, 2, 1.f},
		{4.25f, 2, 0.5f},
		{4.5f, 2, 1.f}, // the second loop starts again at the end
		{5.f, 2, 0.f}, // the last loop's end, not a third loop's start
		{5.1f, INDEX_NONE, 0.f},
		{-0.1f, INDEX_NONE, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_EQ(Track.GetSegmentIndexAtTime(Case.Time), Case.Segment) << Case.Time;
		const FAnimSegment* Found = Track.GetSegmentAtTime(Case.Time);
		if (Case.Segment == INDEX_NONE)
		{
			EXPECT_EQ(Found, nullptr) << Case.Time;
			continue;
		}
		float AnimTime = -1.f;
		EXPECT_EQ(Found->GetAnimationData(Case.Time, AnimTime), Found->AnimReference) << Case.Time;
		EXPECT_NEAR(AnimTime, Case.AnimTime, 1e-5f) << Case.Time;
	}
	float AnimTime = -1.f;
	EXPECT_EQ(Track.AnimSegments[0].GetAnimationData(2.f, AnimTime), nullptr) << "off the segment";
	EXPECT_EQ(AnimTime, -1.f);
}

TEST(AnimTrackTest, AnInvalidSegmentLastsNothingAndGivesNoAnimation)
{
	UAnimSequence* Short = MakeWalk(1.f);
	const FAnimSegment Cases[] = {
		Segment(nullptr, 0.f, 0.f, 1.f),
		Segment(Short, 0.f, 1.f, 1.f),
		Segment(Short, 0.f, 0.f, 1.f, 1.f, 0),
	};
	for (const FAnimSegment& Case : Cases)
	{
		float AnimTime = -1.f;
		EXPECT_FALSE(Case.IsValid());
		EXPECT_EQ(Case.GetLength(), 0.f);
		EXPECT_EQ(Case.GetAnimationData(0.f, AnimTime), nullptr);
	}
	EXPECT_FLOAT_EQ(Segment(Short, 0.f, 0.f, 1.f, 0.f).GetLength(), 1.f) << "a rate of 0 plays at 1";
}

TEST(AnimTrackTest, RootMotionRunsThroughSegmentsLoopsAndBackwardsPlay)
{
	UAnimSequence* Walk = MakeWalk(1.f);
	FAnimTrack Track;
	// 0..1 forwards (+100); 1..2 at double rate twice (+200); a gap; 3..4 backwards (-100).
	Track.AnimSegments = {Segment(Walk, 0.f, 0.f, 1.f), Segment(Walk, 1.f, 0.f, 1.f, 2.f, 2), Segment(Walk, 3.f, 0.f, 1.f, -1.f)};
	struct FCase
	{
		float From;
		float To;
		float Expected;
	};
	const FCase Cases[] = {
		{0.f, 4.f, 200.f},
		{0.5f, 3.5f, 200.f},
		{1.25f, 1.75f, 100.f}, // across the loop boundary: the end of one loop and the start of the next
		{2.f, 3.f, 0.f},
		{3.f, 3.25f, -25.f},
		{2.f, 1.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(Track.ExtractRootMotionFromTrackRange(Case.From, Case.To).GetTranslation().X, Case.Expected, 1e-3f) << Case.From << " to " << Case.To;
	}
	EXPECT_TRUE(Track.HasRootMotion());
	Walk->bEnableRootMotion = false;
	EXPECT_FALSE(Track.HasRootMotion());
}

TEST(AnimTrackTest, AMontageFileGivesItsSegmentsWithinTheBounds)
{
	const auto Load = [](const TCHAR* Name, int32 Loops) {
		const FString Text = FString::Printf(TEXT("Begin Object Class=/Script/Engine.AnimMontage\n"
												  "\tSlotAnimTracks=((SlotName=Upper,AnimTrack=(AnimSegments=((StartPos=0.5,AnimStartTime=0.25,AnimEndTime=0.75,AnimPlayRate=-2.0,LoopingCount=%d)))))\n"
												  "End Object\n"),
			Loops);
		return Cast<UAnimMontage>(UE::CoreUObject::Private::LoadContentAssetFromText(UAnimMontage::StaticClass(), FString(TEXT("/Game/AnimTrackTest/")) + Name, Name, Text, FString(Name) + TEXT(".asset")));
	};
	const UAnimMontage* Montage = Load(TEXT("AM_Segments"), UAnimMontage::MaxLoopingCount);
	ASSERT_NE(Montage, nullptr);
	ASSERT_EQ(Montage->SlotAnimTracks.Num(), 1);
	EXPECT_EQ(Montage->SlotAnimTracks[0].SlotName, FName(TEXT("Upper")));
	ASSERT_EQ(Montage->SlotAnimTracks[0].AnimTrack.AnimSegments.Num(), 1);
	const FAnimSegment& Loaded = Montage->SlotAnimTracks[0].AnimTrack.AnimSegments[0];
	EXPECT_EQ(Loaded.StartPos, 0.5f);
	EXPECT_EQ(Loaded.AnimStartTime, 0.25f);
	EXPECT_EQ(Loaded.AnimEndTime, 0.75f);
	EXPECT_EQ(Loaded.AnimPlayRate, -2.f);
	EXPECT_EQ(Load(TEXT("AM_TooManyLoops"), UAnimMontage::MaxLoopingCount + 1), nullptr);
}
