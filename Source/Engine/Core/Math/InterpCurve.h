#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Math/InterpCurvePoint.h"

// A curve through keys sorted by input, evaluated the engine's way: before the first key its
// value, after the last key its value (a looped curve runs on from the last key to the first over
// LoopKeyOffset), a constant key holds its value up to the next key, a linear key interpolates
// linearly (rotations by slerp), a curve key by cubic Hermite with its leave tangent and the next
// key's arrive tangent, both per unit of input (rotations by squad).
template <typename T>
struct FInterpCurve
{
	TArray<FInterpCurvePoint<T>> Points;
	bool bIsLooped = false;
	float LoopKeyOffset = 0.f;

	// Adds a key in input order (after keys of an equal input); returns its index.
	int32 AddPoint(float InVal, const T& OutVal)
	{
		int32 Index = 0;
		while (Index < Points.Num() && Points[Index].InVal <= InVal)
		{
			++Index;
		}
		Points.Insert(FInterpCurvePoint<T>(InVal, OutVal), Index);
		return Index;
	}

	// The last key at or before the input; -1 before the first key or without keys.
	int32 GetPointIndexForInputValue(float InValue) const
	{
		const int32 NumPoints = Points.Num();
		if (NumPoints == 0 || InValue < Points[0].InVal)
		{
			return -1;
		}
		if (InValue >= Points[NumPoints - 1].InVal)
		{
			return NumPoints - 1;
		}
		int32 MinIndex = 0;
		int32 MaxIndex = NumPoints;
		while (MaxIndex - MinIndex > 1)
		{
			const int32 MidIndex = (MinIndex + MaxIndex) / 2;
			if (Points[MidIndex].InVal <= InValue)
			{
				MinIndex = MidIndex;
			}
			else
			{
				MaxIndex = MidIndex;
			}
		}
		return MinIndex;
	}

	T Eval(float InVal, const T& Default = T()) const
	{
		const int32 NumPoints = Points.Num();
		if (NumPoints == 0)
		{
			return Default;
		}
		const int32 Index = GetPointIndexForInputValue(InVal);
		if (Index == -1)
		{
			return Points[0].OutVal;
		}
		if (Index == NumPoints - 1)
		{
			if (!bIsLooped)
			{
				return Points[NumPoints - 1].OutVal;
			}
			if (InVal >= Points[NumPoints - 1].InVal + LoopKeyOffset)
			{
				return Points[0].OutVal;
			}
		}
		const bool bLoopSegment = bIsLooped && Index == NumPoints - 1;
		const FInterpCurvePoint<T>& Prev = Points[Index];
		const FInterpCurvePoint<T>& Next = Points[bLoopSegment ? 0 : Index + 1];
		const float Diff = bLoopSegment ? LoopKeyOffset : Next.InVal - Prev.InVal;
		if (Diff <= 0.f || Prev.InterpMode == CIM_Constant)
		{
			return Prev.OutVal;
		}
		const float Alpha = (InVal - Prev.InVal) / Diff;
		if (Prev.InterpMode == CIM_Linear)
		{
			return InterpCurve::Linear(Prev.OutVal, Next.OutVal, Alpha);
		}
		return InterpCurve::Cubic(Prev.OutVal, Prev.LeaveTangent * Diff, Next.OutVal, Next.ArriveTangent * Diff, Alpha);
	}
};

using FInterpCurvePointVector = FInterpCurvePoint<FVector>;
using FInterpCurvePointQuat = FInterpCurvePoint<FQuat>;
using FInterpCurveVector = FInterpCurve<FVector>;
using FInterpCurveQuat = FInterpCurve<FQuat>;
