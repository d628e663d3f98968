/*
 * Keeps a curve's keys in ascending time and evaluates between them. Insertion scans for the slot,
 * automatic tangents are derived from the neighbours, and evaluation relies on the order to pick
 * its segment. Code that writes the key array directly has to keep that order itself.
 */
#include "Curves/RichCurve.h"

int32 FRichCurve::InsertKey(const FRichCurveKey& Key)
{
	int32 Index = 0;
	while (Index < Keys.Num() && Keys[Index].Time < Key.Time)
	{
		++Index;
	}
	if (Index < Keys.Num() && Keys[Index].Time == Key.Time)
	{
		Keys[Index] = Key;
	}
	else
	{
		Keys.Insert(Key, Index);
	}
	return Index;
}

int32 FRichCurve::AddKey(float InTime, float InValue, ERichCurveInterpMode InterpMode)
{
	FRichCurveKey Key;
	Key.Time = InTime;
	Key.Value = InValue;
	Key.InterpMode = InterpMode;
	const int32 Index = InsertKey(Key);
	AutoSetTangents();
	return Index;
}

int32 FRichCurve::AddCubicKey(float InTime, float InValue, float InArriveTangent, float InLeaveTangent)
{
	FRichCurveKey Key;
	Key.Time = InTime;
	Key.Value = InValue;
	Key.InterpMode = RCIM_Cubic;
	Key.TangentMode = RCTM_Break;
	Key.ArriveTangent = InArriveTangent;
	Key.LeaveTangent = InLeaveTangent;
	return InsertKey(Key);
}

void FRichCurve::AutoSetTangents()
{
	for (int32 Index = 0; Index < Keys.Num(); ++Index)
	{
		FRichCurveKey& Key = Keys[Index];
		if (Key.TangentMode != RCTM_Auto)
		{
			continue;
		}
		float Tangent = 0.f;
		if (Index > 0 && Index + 1 < Keys.Num())
		{
			const FRichCurveKey& Prev = Keys[Index - 1];
			const FRichCurveKey& Next = Keys[Index + 1];
			const float Span = Next.Time - Prev.Time;
			// Slope of the line through both neighbours, ignoring this key's own value: 0 at time
			// 1 and 6 at time 4 give 6 / 3 = 2.
			Tangent = Span > 0.f ? (Next.Value - Prev.Value) / Span : 0.f;
		}
		Key.ArriveTangent = Tangent;
		Key.LeaveTangent = Tangent;
	}
}

float FRichCurve::Eval(float InTime, float InDefaultValue) const
{
	const int32 Num = Keys.Num();
	if (Num == 0)
	{
		return InDefaultValue;
	}
	if (InTime <= Keys[0].Time)
	{
		return Keys[0].Value;
	}
	if (InTime >= Keys[Num - 1].Time)
	{
		return Keys[Num - 1].Value;
	}
	// The end checks leave a time strictly between the first and last key, so this scan stops
	// within the array.
	int32 Next = 1;
	while (Keys[Next].Time < InTime)
	{
		++Next;
	}
	const FRichCurveKey& A = Keys[Next - 1];
	const FRichCurveKey& B = Keys[Next];
	// Exactly on a key its own value counts, so a constant segment steps at the key's time, not
	// just after it.
	if (InTime == B.Time)
	{
		return B.Value;
	}
	const float Span = B.Time - A.Time;
	if (Span <= 0.f || A.InterpMode == RCIM_Constant || A.InterpMode == RCIM_None)
	{
		return A.Value;
	}
	const float Alpha = (InTime - A.Time) / Span;
	if (A.InterpMode == RCIM_Linear)
	{
		return A.Value + (B.Value - A.Value) * Alpha;
	}
	// Cubic Hermite: tangents are slopes per second, so they scale with the segment's length.
	const float T2 = Alpha * Alpha;
	const float T3 = T2 * Alpha;
	const float H00 = 2.f * T3 - 3.f * T2 + 1.f;
	const float H10 = T3 - 2.f * T2 + Alpha;
	const float H01 = -2.f * T3 + 3.f * T2;
	const float H11 = T3 - T2;
	// Halfway from 0 to 10 over 2 seconds, with leave tangent 4 and arrive tangent 0: 0.125 * 4 *
	// 2 + 0.5 * 10 = 6.
	return H00 * A.Value + H10 * A.LeaveTangent * Span + H01 * B.Value + H11 * B.ArriveTangent * Span;
}

void FRichCurve::GetTimeRange(float& MinTime, float& MaxTime) const
{
	MinTime = Keys.Num() > 0 ? Keys[0].Time : 0.f;
	MaxTime = Keys.Num() > 0 ? Keys.Last().Time : 0.f;
}
