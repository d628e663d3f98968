/*
 * Looks up an animation's float curves and notifies by walking their arrays. Curves are found by
 * name, or by a skeleton UID that is cached on each curve and refreshed on load and whenever a
 * curve is added or replaced. Changing the curve array directly leaves those UIDs stale until
 * RefreshCurveUIDs runs.
 */
#include "Animation/AnimSequenceBase.h"

#include "Animation/Skeleton.h"

const FFloatCurve* FRawCurveTracks::GetCurveData(uint16 Uid) const
{
	// MaxCurveUID marks a curve without a UID, so searching for it would return some unrelated
	// unmapped curve.
	return Uid == USkeleton::MaxCurveUID ? nullptr : FloatCurves.FindByPredicate([Uid](const FFloatCurve& Curve) { return Curve.CurveUID == Uid; });
}

void UAnimSequenceBase::PostLoad()
{
	Super::PostLoad();
	RefreshCurveUIDs();
}

void UAnimSequenceBase::RefreshCurveUIDs()
{
	for (FFloatCurve& Curve : RawCurveData.FloatCurves)
	{
		Curve.CurveUID = Skeleton != nullptr ? Skeleton->GetUIDByName(USkeleton::AnimCurveMappingName, Curve.CurveName) : USkeleton::MaxCurveUID;
	}
}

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
			RefreshCurveUIDs();
			return Existing;
		}
	}
	// The returned reference points into the array, so adding another curve may invalidate it.
	FFloatCurve& Added = RawCurveData.FloatCurves.AddDefaulted_GetRef();
	Added.CurveName = CurveName;
	Added.FloatCurve = Curve;
	RefreshCurveUIDs();
	return Added;
}

void UAnimSequenceBase::GetAnimNotifies(float StartTime, float DeltaTime, bool bAllowLooping, TArray<const FAnimNotifyEvent*>& OutActiveNotifies) const
{
	// Ordering the ends lets a negative DeltaTime work: start 1 with -0.25 covers 0.75 to 1.
	const float Low = FMath::Min(StartTime, StartTime + DeltaTime);
	const float High = FMath::Max(StartTime, StartTime + DeltaTime);
	for (const FAnimNotifyEvent& Event : Notifies)
	{
		if (Event.GetTriggerTime() <= High && Event.GetEndTriggerTime() >= Low)
		{
			// These pointers lead into Notifies and last only until that array changes.
			OutActiveNotifies.Add(&Event);
		}
	}
	// Sorts the whole output, including entries the caller already had in it.
	OutActiveNotifies.StableSort([](const FAnimNotifyEvent& A, const FAnimNotifyEvent& B) { return A.GetTriggerTime() < B.GetTriggerTime(); });
}
