#include "CorvainAnimationUtil.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"

float UCorvainAnimationUtil::GetAnimCurveValueAtTime(const UAnimSequenceBase* Animation, FName CurveName, float Time)
{
	return IsValid(Animation) ? Animation->EvaluateCurveData(CurveName, Time) : 0.f;
}

UAnimSequenceBase* UCorvainAnimationUtil::GetAnimDataFromMontage(const UAnimMontage* AnimMontage, float MontageTime, int32 MontageTrack, float& OutSequenceTime)
{
	if (AnimMontage == nullptr || !AnimMontage->SlotAnimTracks.IsValidIndex(MontageTrack))
	{
		return nullptr;
	}
	float SequenceTime = 0.f;
	UAnimSequence* Sequence = AnimMontage->SlotAnimTracks[MontageTrack].GetAnimationData(MontageTime, SequenceTime);
	if (Sequence != nullptr)
	{
		OutSequenceTime = SequenceTime;
	}
	return Sequence;
}

FRotator UCorvainAnimationUtil::GetNormalizedAnimRootMotionRotation(const UAnimSequence* Sequence, float StartTime, float EndTime)
{
	if (!IsValid(Sequence))
	{
		return FRotator::ZeroRotator;
	}
	const float End = EndTime <= 0.f ? Sequence->GetPlayLength() : EndTime;
	return Sequence->ExtractRootMotionFromRange(StartTime, End).Rotator().GetNormalized();
}

void UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float DeltaTime,
	float& OutTime, float& OutScore)
{
	if (!IsValid(Sequence) || BoneData.Num() == 0 || DeltaTime < 1e-8f)
	{
		return;
	}
	OutTime = 0.f;
	OutScore = 0.f;
}

float UCorvainAnimationUtil::GetAnimTimeMatchingBoneData(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float DeltaTime)
{
	float Time = 0.f;
	float Score = 0.f;
	GetAnimTimeAndScoreMatchingBoneData(Sequence, BoneData, DeltaTime, Time, Score);
	return Time;
}

float UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float FrameTime)
{
	return 0.f;
}
