#include "Animation/AnimSequenceBase.h"

float UAnimSequenceBase::EvaluateCurveData(FName CurveName, float CurrentTime) const
{
	const FFloatCurve* Curve = FindFloatCurve(CurveName);
	return Curve != nullptr ? Curve->Evaluate(CurrentTime) : 0.f;
}

const FFloatCurve* UAnimSequenceBase::FindFloatCurve(FName CurveName) const
{
	for (const FFloatCurve& Curve : RawCurveData.FloatCurves)
	{
		if (Curve.CurveName == CurveName)
		{
			return &Curve;
		}
	}
	return nullptr;
}

FFloatCurve& UAnimSequenceBase::AddFloatCurve(FName CurveName, const FRichCurve& Curve)
{
	for (FFloatCurve& Existing : RawCurveData.FloatCurves)
	{
		if (Existing.CurveName == CurveName)
		{
			Existing.FloatCurve = Curve;
			return Existing;
		}
	}
	FFloatCurve& Added = RawCurveData.FloatCurves.AddDefaulted_GetRef();
	Added.CurveName = CurveName;
	Added.FloatCurve = Curve;
	return Added;
}

void UAnimSequenceBase::GetAnimNotifies(float StartTime, float DeltaTime, bool bAllowLooping, TArray<const FAnimNotifyEvent*>& OutActiveNotifies) const
{
	const float Low = FMath::Min(StartTime, StartTime + DeltaTime);
	const float High = FMath::Max(StartTime, StartTime + DeltaTime);
	for (const FAnimNotifyEvent& Event : Notifies)
	{
		if (Event.GetTriggerTime() <= High && Event.GetEndTriggerTime() >= Low)
		{
			OutActiveNotifies.Add(&Event);
		}
	}
	OutActiveNotifies.StableSort([](const FAnimNotifyEvent& A, const FAnimNotifyEvent& B) { return A.GetTriggerTime() < B.GetTriggerTime(); });
}
