/*
 * Merges the key spans of the component curves into one range.
 */
#include "Curves/CurveVector.h"

void UCurveVector::GetTimeRange(float& MinTime, float& MaxTime) const
{
	bool bAny = false;
	MinTime = 0.f;
	MaxTime = 0.f;
	for (const FRichCurve& Curve : FloatCurves)
	{
		// An empty curve reports 0..0, which would stretch a range such as 2..5 to 0..5.
		if (Curve.IsEmpty())
		{
			continue;
		}
		float CurveMin = 0.f;
		float CurveMax = 0.f;
		Curve.GetTimeRange(CurveMin, CurveMax);
		MinTime = bAny ? FMath::Min(MinTime, CurveMin) : CurveMin;
		MaxTime = bAny ? FMath::Max(MaxTime, CurveMax) : CurveMax;
		bAny = true;
	}
}
