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
