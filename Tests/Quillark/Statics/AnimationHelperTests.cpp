#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "CorvainAnimationUtil.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Animation/CharacterActionAnimInstance.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

TEST(FEnemyActionDescriptionTest, EachCreateMakesAFreshDescriptionUnderItsOuter)
{
	UObject* Outer = NewObject<UObject>(GetTransientPackage());
	UAnimRequestDescriptionData_EnemyAction* Taunt = UAnimRequestDescriptionData_EnemyAction::Create(Outer, EAnimationRequestType::Taunt, 2);
	UAnimRequestDescriptionData_EnemyAction* Death = UAnimRequestDescriptionData_EnemyAction::Create(Outer, EAnimationRequestType::Death, -1);
	ASSERT_NE(Taunt, nullptr);
	ASSERT_NE(Death, nullptr);
	EXPECT_NE(Taunt, Death) << "unnamed, so a second one never replaces the first";
	EXPECT_EQ(Taunt->GetOuter(), Outer);
	EXPECT_EQ(Taunt->RequestType, EAnimationRequestType::Taunt);
	EXPECT_EQ(Taunt->Index, 2);
	EXPECT_EQ(Death->RequestType, EAnimationRequestType::Death);
	EXPECT_EQ(Death->Index, -1);
}

TEST(FActionAnimInstanceTest, StartsOutsideEverySegment)
{
	const UCharacterActionAnimInstance* Instance = NewObject<UCharacterActionAnimInstance>(GetTransientPackage());
	EXPECT_EQ(Instance->CurrentActionSegment.Type, EAnimationActionSegmentType::Invalid);
	EXPECT_FLOAT_EQ(Instance->CurrentActionSegment.Duration, 1.f);
	EXPECT_EQ(Instance->CurrentActionSegment.Index, -1);
	EXPECT_FLOAT_EQ(Instance->ActionSegmentTimer, 0.f);
	EXPECT_EQ(static_cast<uint8>(EAnimationActionSegmentType::Invalid), 255) << "the stored value content compares with";
}

TEST(FAnimationUtilTest, TheMontagesTrackGivesTheSequenceItPlaysAndTheTimeWithinIt)
{
	// A 2 s sequence at double rate, looped three times: 1 s of the montage a loop.
	UAnimSequence* Sequence = NewObject<UAnimSequence>(GetTransientPackage());
	Sequence->SequenceLength = 2.f;
	Sequence->RateScale = 2.f;
	UAnimMontage* Montage = NewObject<UAnimMontage>(GetTransientPackage());
	Montage->SlotAnimTracks[0].AnimSequence = Sequence;
	Montage->SlotAnimTracks[0].LoopCount = 3;
	Montage->SlotAnimTracks.AddDefaulted();
	struct FCase
	{
		const UAnimMontage* Montage;
		float Time;
		int32 Track;
		const UAnimSequenceBase* Expected;
		float ExpectedTime;
	};
	const FCase Cases[] = {
		{Montage, 0.25f, 0, Sequence, 0.5f},
		{Montage, 1.25f, 0, Sequence, 0.5f},
		{Montage, -1.f, 0, Sequence, 0.f},
		{Montage, 3.f, 0, Sequence, 2.f},
		{Montage, 9.f, 0, Sequence, 2.f},
		{Montage, 0.5f, 1, nullptr, -7.f},
		{Montage, 0.5f, 2, nullptr, -7.f},
		{Montage, 0.5f, -1, nullptr, -7.f},
		{nullptr, 0.5f, 0, nullptr, -7.f},
	};
	for (const FCase& Case : Cases)
	{
		float Time = -7.f;
		EXPECT_EQ(UCorvainAnimationUtil::GetAnimDataFromMontage(Case.Montage, Case.Time, Case.Track, Time), Case.Expected) << Case.Time << " on track " << Case.Track;
		EXPECT_NEAR(Time, Case.ExpectedTime, 1e-5f) << Case.Time << " on track " << Case.Track;
	}
}

namespace
{
	// A 1 s step of a foot: from the origin forward 100 units along X, at 100 units a second.
	UAnimSequence* MakeFootStep()
	{
		UAnimSequence* Sequence = NewObject<UAnimSequence>(GetTransientPackage());
		Sequence->SequenceLength = 1.f;
		FBoneLocationTrack& Foot = Sequence->BoneLocationTracks.AddDefaulted_GetRef();
		Foot.BoneName = TEXT("foot_l");
		Foot.Keys = {FBoneLocationKey{0.f, FVector::ZeroVector}, FBoneLocationKey{1.f, FVector(100.f, 0.f, 0.f)}};
		return Sequence;
	}

	FTrackedCharacterBoneData TrackedBone(FName Name, const FVector& Location, const FVector& Velocity)
	{
		FTrackedCharacterBoneData Bone;
		Bone.BoneName = Name;
		Bone.BoneLocation = Location;
		Bone.BoneVelocity = Velocity;
		return Bone;
	}
}

TEST(FAnimationUtilTest, APoseMatchFindsTheTimeWhoseBonesAreWhereAndGoWhereTheTrackedOnesDo)
{
	UAnimSequence* Step = MakeFootStep();
	const float Frame = 1.f / 60.f;
	struct FCase
	{
		const TCHAR* Name;
		FTrackedCharacterBoneData Bone;
		float ExpectedTime;
		float MinScore;
		float MaxScore;
	};
	const FCase Cases[] = {
		{TEXT("at 60 units, going forward"), TrackedBone(TEXT("foot_l"), FVector(60.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f)), 0.6f, 0.99f, 1.f},
		{TEXT("off the path: the nearest time, a lower score"), TrackedBone(TEXT("foot_l"), FVector(25.f, 30.f, 0.f), FVector(100.f, 0.f, 0.f)), 0.25f, 0.f, 0.01f},
		{TEXT("a bone the sequence has no track for: the start, no score"), TrackedBone(TEXT("hand_r"), FVector(60.f, 0.f, 0.f), FVector::ZeroVector), 0.f, 0.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		float Time = -1.f;
		float Score = -1.f;
		UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(Step, {Case.Bone}, Frame, Time, Score);
		EXPECT_NEAR(Time, Case.ExpectedTime, Frame) << Case.Name;
		EXPECT_GE(Score, Case.MinScore) << Case.Name;
		EXPECT_LE(Score, Case.MaxScore) << Case.Name;
		EXPECT_NEAR(UCorvainAnimationUtil::GetAnimTimeMatchingBoneData(Step, {Case.Bone}, Frame), Time, 1e-6f) << Case.Name;
	}
	// Where the foot stands matters, and so does where it goes: standing still at 60 matches
	// the step's pose less well than going with it.
	const FTrackedCharacterBoneData Going = TrackedBone(TEXT("foot_l"), FVector(60.f, 0.f, 0.f), FVector(100.f, 0.f, 0.f));
	const FTrackedCharacterBoneData Standing = TrackedBone(TEXT("foot_l"), FVector(60.f, 0.f, 0.f), FVector::ZeroVector);
	EXPECT_GT(UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(Step, {Going}, 0.6f), UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(Step, {Standing}, 0.6f));
	EXPECT_GT(UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(Step, {Going}, 0.6f), UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(Step, {Going}, 0.2f));
	// No search can run: the outputs stay as given.
	float Time = 7.f;
	float Score = 7.f;
	UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(Step, {}, Frame, Time, Score);
	UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(Step, {Going}, 0.f, Time, Score);
	UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(nullptr, {Going}, Frame, Time, Score);
	EXPECT_EQ(Time, 7.f);
	EXPECT_EQ(Score, 7.f);
}
