#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Math/InterpCurvePoint.h"

// A curve through keys sorted by input, evaluated the engine's way: before the first key its
// value, after the last key its value (a looped curve runs on from the last key to the first over
// LoopKeyOffset), a constant key holds its value up to the next key, a linear key interpolates
// linearly (rotations by slerp), a curve key by cubic Hermite with its leave tangent and the next
// key's arrive tangent, both per unit of input (rotations by squad). An input that is not a number
// counts as lying before the first key.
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

	// Loops the curve back to its first key at input LoopKey; a key at or before the last key's
	// (or a curve without keys) leaves it unlooped.
	void SetLoopKey(float LoopKey)
	{
		bIsLooped = Points.Num() > 0 && LoopKey > Points.Last().InVal;
		LoopKeyOffset = bIsLooped ? LoopKey - Points.Last().InVal : 0.f;
	}

	void ClearLoopKey()
	{
		bIsLooped = false;
		LoopKeyOffset = 0.f;
	}

	// The last key at or before the input; -1 before the first key, for NaN or without keys.
	int32 GetPointIndexForInputValue(float InValue) const
	{
		const int32 NumPoints = Points.Num();
		// Every index the search reads lies within the keys: no range checks on the way.
		const FInterpCurvePoint<T>* Keys = Points.GetData();
		if (NumPoints == 0 || !(InValue >= Keys[0].InVal))
		{
			return -1;
		}
		if (InValue >= Keys[NumPoints - 1].InVal)
		{
			return NumPoints - 1;
		}
		int32 MinIndex = 0;
		int32 MaxIndex = NumPoints;
		while (MaxIndex - MinIndex > 1)
		{
			const int32 MidIndex = (MinIndex + MaxIndex) / 2;
			if (Keys[MidIndex].InVal <= InValue)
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
		FSegment Segment;
		switch (Locate(InVal, Segment))
		{
		case EPlace::None:
			return Default;
		case EPlace::Before:
		case EPlace::PastLoop:
			return Points[0].OutVal;
		case EPlace::After:
			return Points.Last().OutVal;
		default:
			break;
		}
		const FInterpCurvePoint<T>& Prev = *Segment.Prev;
		const FInterpCurvePoint<T>& Next = *Segment.Next;
		if (Segment.Diff <= 0.f || Prev.InterpMode == CIM_Constant)
		{
			return Prev.OutVal;
		}
		const float Alpha = (InVal - Prev.InVal) / Segment.Diff;
		if (Prev.InterpMode == CIM_Linear)
		{
			return InterpCurve::Linear(Prev.OutVal, Next.OutVal, Alpha);
		}
		return InterpCurve::Cubic(Prev.OutVal, Prev.LeaveTangent * Segment.Diff, Next.OutVal, Next.ArriveTangent * Segment.Diff, Alpha);
	}

	// The rate of change per unit of input (values and tangents, not rotations): the first key's
	// leave tangent before it, the last key's arrive tangent after it (the first key's once a
	// looped curve has come round), zero on a constant or empty segment.
	T EvalDerivative(float InVal, const T& Default = T()) const
	{
		FSegment Segment;
		switch (Locate(InVal, Segment))
		{
		case EPlace::None:
			return Default;
		case EPlace::Before:
			return Points[0].LeaveTangent;
		case EPlace::PastLoop:
			return Points[0].ArriveTangent;
		case EPlace::After:
			return Points.Last().ArriveTangent;
		default:
			break;
		}
		const FInterpCurvePoint<T>& Prev = *Segment.Prev;
		const FInterpCurvePoint<T>& Next = *Segment.Next;
		if (Segment.Diff <= 0.f || Prev.InterpMode == CIM_Constant)
		{
			return T();
		}
		if (Prev.InterpMode == CIM_Linear)
		{
			return (Next.OutVal - Prev.OutVal) * (1.f / Segment.Diff);
		}
		const float Alpha = (InVal - Prev.InVal) / Segment.Diff;
		return FMath::CubicInterpDerivative(Prev.OutVal, Prev.LeaveTangent * Segment.Diff, Next.OutVal, Next.ArriveTangent * Segment.Diff, Alpha)
			* (1.f / Segment.Diff);
	}

	// Sets the tangents of the auto keys (CurveAuto, and CurveAutoClamped, which never overshoots
	// its neighbours) from their neighbours, of linear keys towards the next key and of constant
	// keys to zero. An auto key after a key that is no curve key takes that key's tangents, so the
	// curve has no kink there. The ends of an unlooped curve look at themselves for the missing
	// neighbour; a looped curve's first and last keys are each other's neighbours.
	void AutoSetTangents(float Tension = 0.f)
	{
		const int32 NumPoints = Points.Num();
		const int32 LastPoint = NumPoints - 1;
		for (int32 Index = 0; Index < NumPoints; ++Index)
		{
			const int32 PrevIndex = Index == 0 ? (bIsLooped ? LastPoint : 0) : Index - 1;
			const int32 NextIndex = Index == LastPoint ? (bIsLooped ? 0 : LastPoint) : Index + 1;
			FInterpCurvePoint<T>& This = Points[Index];
			const FInterpCurvePoint<T>& Prev = Points[PrevIndex];
			const FInterpCurvePoint<T>& Next = Points[NextIndex];
			if (This.InterpMode == CIM_CurveAuto || This.InterpMode == CIM_CurveAutoClamped)
			{
				if (Prev.IsCurveKey())
				{
					const float PrevTime = bIsLooped && Index == 0 ? This.InVal - LoopKeyOffset : Prev.InVal;
					const float NextTime = bIsLooped && Index == LastPoint ? This.InVal + LoopKeyOffset : Next.InVal;
					const T Tangent = InterpCurve::AutoTangent(Prev.OutVal, PrevTime, This.OutVal, This.InVal, Next.OutVal, NextTime, Tension,
						This.InterpMode == CIM_CurveAutoClamped);
					This.ArriveTangent = Tangent;
					This.LeaveTangent = Tangent;
				}
				else
				{
					This.ArriveTangent = Prev.ArriveTangent;
					This.LeaveTangent = Prev.LeaveTangent;
				}
			}
			else if (This.InterpMode == CIM_Linear)
			{
				const T Tangent = InterpCurve::Difference(This.OutVal, Next.OutVal);
				This.ArriveTangent = Tangent;
				This.LeaveTangent = Tangent;
			}
			else if (This.InterpMode == CIM_Constant)
			{
				This.ArriveTangent = T();
				This.LeaveTangent = T();
			}
		}
	}

	// The input of the curve point nearest PointInSpace (values with a distance: vectors), and its
	// squared distance. Each segment is searched on its own (see FindNearestOnSegment) and the
	// nearest answer wins, the earlier segment on a tie; a single key is its own answer; without
	// keys the answer is 0 at distance 0. Every answer of a segment lies in the box of its Bezier
	// control points: the segment nearest by its box is searched first, and one whose box lies
	// farther than the best answer so far cannot win, so its search is left out.
	float FindNearest(const T& PointInSpace, float& OutDistanceSq) const
	{
		const int32 NumPoints = Points.Num();
		OutDistanceSq = 0.f;
		if (NumPoints == 0)
		{
			return 0.f;
		}
		if (NumPoints == 1)
		{
			OutDistanceSq = InterpCurve::DistanceSquared(PointInSpace, Points[0].OutVal);
			return Points[0].InVal;
		}
		const int32 NumSegments = bIsLooped ? NumPoints : NumPoints - 1;
		int32 BestSegment = 0;
		float NearestBoxSq = SegmentBoxDistanceSquared(PointInSpace, 0);
		for (int32 Segment = 1; Segment < NumSegments; ++Segment)
		{
			const float BoxSq = SegmentBoxDistanceSquared(PointInSpace, Segment);
			if (BoxSq < NearestBoxSq)
			{
				NearestBoxSq = BoxSq;
				BestSegment = Segment;
			}
		}
		float BestResult = FindNearestOnSegment(PointInSpace, BestSegment, OutDistanceSq);
		const int32 FirstSearched = BestSegment;
		for (int32 Segment = 0; Segment < NumSegments; ++Segment)
		{
			if (Segment == FirstSearched || SegmentBoxDistanceSquared(PointInSpace, Segment) > OutDistanceSq)
			{
				continue;
			}
			float DistanceSq = 0.f;
			const float Result = FindNearestOnSegment(PointInSpace, Segment, DistanceSq);
			if (DistanceSq < OutDistanceSq || (DistanceSq == OutDistanceSq && Segment < BestSegment))
			{
				OutDistanceSq = DistanceSq;
				BestResult = Result;
				BestSegment = Segment;
			}
		}
		return BestResult;
	}

	// The squared distance from PointInSpace to the box round the segment's Bezier control
	// points (its ends, for a linear or constant segment), which holds every point of it.
	float SegmentBoxDistanceSquared(const T& PointInSpace, int32 PointIndex) const
	{
		const bool bLoopSegment = bIsLooped && PointIndex == Points.Num() - 1;
		const FInterpCurvePoint<T>& Start = Points.GetData()[PointIndex];
		const FInterpCurvePoint<T>& End = Points.GetData()[bLoopSegment ? 0 : PointIndex + 1];
		if (!Start.IsCurveKey())
		{
			return InterpCurve::BoxDistanceSquared(PointInSpace, Start.OutVal, Start.OutVal, End.OutVal, End.OutVal);
		}
		const float Third = ((bLoopSegment ? Start.InVal + LoopKeyOffset : End.InVal) - Start.InVal) / 3.f;
		return InterpCurve::BoxDistanceSquared(PointInSpace, Start.OutVal, Start.OutVal + Start.LeaveTangent * Third, End.OutVal - End.ArriveTangent * Third,
			End.OutVal);
	}

	// The nearest input on the segment from key PointIndex to the next (the first, for a looped
	// curve's last key). A constant segment answers its nearer end, a linear one its closest
	// point; a curve segment runs three Newton steps from each of its start, middle and end, each
	// step no longer than three quarters of the one before and kept within the segment, and the
	// nearest of the three wins (the earliest on a tie). The work is the same for any input.
	float FindNearestOnSegment(const T& PointInSpace, int32 PointIndex, float& OutDistanceSq) const
	{
		const int32 LastPoint = Points.Num() - 1;
		const bool bLoopSegment = bIsLooped && PointIndex == LastPoint;
		const FInterpCurvePoint<T>& Start = Points.GetData()[PointIndex];
		const FInterpCurvePoint<T>& End = Points.GetData()[bLoopSegment ? 0 : PointIndex + 1];
		const float EndInVal = bLoopSegment ? Start.InVal + LoopKeyOffset : End.InVal;
		if (Start.InterpMode == CIM_Constant)
		{
			const float StartDistanceSq = InterpCurve::DistanceSquared(Start.OutVal, PointInSpace);
			const float EndDistanceSq = InterpCurve::DistanceSquared(End.OutVal, PointInSpace);
			OutDistanceSq = StartDistanceSq < EndDistanceSq ? StartDistanceSq : EndDistanceSq;
			return StartDistanceSq < EndDistanceSq ? Start.InVal : EndInVal;
		}
		const float Diff = EndInVal - Start.InVal;
		if (Start.InterpMode == CIM_Linear)
		{
			const T Span = End.OutVal - Start.OutVal;
			const float SpanSq = InterpCurve::Dot(Span, Span);
			const float Along = SpanSq > 0.f ? FMath::Clamp(InterpCurve::Dot(PointInSpace - Start.OutVal, Span) / SpanSq, 0.f, 1.f) : 0.f;
			OutDistanceSq = InterpCurve::DistanceSquared(Start.OutVal + Span * Along, PointInSpace);
			return Start.InVal + Along * Diff;
		}
		// The segment's Hermite as a polynomial in the segment's own parameter.
		const T P0 = Start.OutVal;
		const T T0 = Start.LeaveTangent * Diff;
		const T P1 = End.OutVal;
		const T T1 = End.ArriveTangent * Diff;
		const T Cubic = (P0 * 2.f) + T0 - (P1 * 2.f) + T1;
		const T Quadratic = (P0 * -3.f) - (T0 * 2.f) + (P1 * 3.f) - T1;
		auto PositionAt = [&](float Alpha) { return ((Cubic * Alpha + Quadratic) * Alpha + T0) * Alpha + P0; };
		auto TangentAt = [&](float Alpha) { return (Cubic * (3.f * Alpha) + Quadratic * 2.f) * Alpha + T0; };

		constexpr int32 NumStarts = 3;
		constexpr int32 NumSteps = 3;
		constexpr float StepShrink = 0.75f;
		float BestAlpha = 0.f;
		float BestDistanceSq = 0.f;
		for (int32 StartIndex = 0; StartIndex < NumStarts; ++StartIndex)
		{
			float Alpha = 0.5f * StartIndex;
			T Found = StartIndex == 0 ? P0 : (StartIndex == 2 ? P1 : PositionAt(Alpha));
			float LastMove = 1.f;
			for (int32 Step = 0; Step < NumSteps; ++Step)
			{
				const T Tangent = TangentAt(Alpha);
				const float TangentSq = InterpCurve::Dot(Tangent, Tangent);
				// A standstill of the curve, or a point that is not a number, gives no step.
				float Move = TangentSq > 0.f ? InterpCurve::Dot(Tangent, PointInSpace - Found) / TangentSq : 0.f;
				Move = FMath::IsFinite(Move) ? Move : 0.f;
				Move = FMath::Clamp(Move, -LastMove * StepShrink, LastMove * StepShrink);
				Alpha = FMath::Clamp(Alpha + Move, 0.f, 1.f);
				LastMove = FMath::Abs(Move);
				Found = PositionAt(Alpha);
			}
			const float DistanceSq = InterpCurve::DistanceSquared(Found, PointInSpace);
			if (StartIndex == 0 || DistanceSq < BestDistanceSq)
			{
				BestDistanceSq = DistanceSq;
				BestAlpha = Alpha;
			}
		}
		OutDistanceSq = BestDistanceSq;
		return Start.InVal + BestAlpha * Diff;
	}

private:
	// Where an input falls: without keys, before the first key, after the last of an unlooped
	// curve, past a looped curve's loop key, or on the segment from one key to the next.
	enum class EPlace : uint8
	{
		None,
		Before,
		After,
		PastLoop,
		OnSegment,
	};

	struct FSegment
	{
		const FInterpCurvePoint<T>* Prev = nullptr;
		const FInterpCurvePoint<T>* Next = nullptr;
		float Diff = 0.f;
	};

	EPlace Locate(float InVal, FSegment& OutSegment) const
	{
		const int32 NumPoints = Points.Num();
		if (NumPoints == 0)
		{
			return EPlace::None;
		}
		const int32 Index = GetPointIndexForInputValue(InVal);
		if (Index == -1)
		{
			return EPlace::Before;
		}
		const FInterpCurvePoint<T>* Keys = Points.GetData();
		const bool bLoopSegment = Index == NumPoints - 1;
		if (bLoopSegment && !bIsLooped)
		{
			return EPlace::After;
		}
		if (bLoopSegment && InVal >= Keys[NumPoints - 1].InVal + LoopKeyOffset)
		{
			return EPlace::PastLoop;
		}
		OutSegment.Prev = Keys + Index;
		OutSegment.Next = Keys + (bLoopSegment ? 0 : Index + 1);
		OutSegment.Diff = bLoopSegment ? LoopKeyOffset : OutSegment.Next->InVal - OutSegment.Prev->InVal;
		return EPlace::OnSegment;
	}
};

using FInterpCurvePointFloat = FInterpCurvePoint<float>;
using FInterpCurvePointVector = FInterpCurvePoint<FVector>;
using FInterpCurvePointQuat = FInterpCurvePoint<FQuat>;
using FInterpCurveFloat = FInterpCurve<float>;
using FInterpCurveVector = FInterpCurve<FVector>;
using FInterpCurveQuat = FInterpCurve<FQuat>;
