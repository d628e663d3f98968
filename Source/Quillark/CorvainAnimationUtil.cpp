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
