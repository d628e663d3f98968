#include "CorvainAnimationUtil.h"

#include "Animation/AnimSequence.h"

float UCorvainAnimationUtil::GetAnimCurveValueAtTime(const UAnimSequenceBase* Animation, FName CurveName, float Time)
{
	return IsValid(Animation) ? Animation->EvaluateCurveData(CurveName, Time) : 0.f;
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
