#include "CorvainAnimationUtil.h"

#include "Animation/AnimSequenceBase.h"

float UCorvainAnimationUtil::GetAnimCurveValueAtTime(const UAnimSequenceBase* Animation, FName CurveName, float Time)
{
	return IsValid(Animation) ? Animation->EvaluateCurveData(CurveName, Time) : 0.f;
}
