#pragma once

#include "CoreTypes.h"
#include "Math/Quat.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

// How a curve runs from a point to the next one.
enum EInterpCurveMode : uint8
{
	CIM_Linear,
	CIM_CurveAuto,
	CIM_Constant,
	CIM_CurveUser,
	CIM_CurveBreak,
	CIM_CurveAutoClamped,
	CIM_Unknown,
};

// One key of an interpolation curve: the value at an input, with its tangents.
template <typename T>
struct FInterpCurvePoint
{
	float InVal = 0.f;
	T OutVal = T();
	T ArriveTangent = T();
	T LeaveTangent = T();
	EInterpCurveMode InterpMode = CIM_Linear;

	FInterpCurvePoint() = default;
	FInterpCurvePoint(float In, const T& Out) : InVal(In), OutVal(Out) {}
	FInterpCurvePoint(float In, const T& Out, const T& InArriveTangent, const T& InLeaveTangent, EInterpCurveMode InInterpMode)
		: InVal(In), OutVal(Out), ArriveTangent(InArriveTangent), LeaveTangent(InLeaveTangent), InterpMode(InInterpMode)
	{
	}

	bool IsCurveKey() const { return InterpMode == CIM_CurveAuto || InterpMode == CIM_CurveAutoClamped || InterpMode == CIM_CurveUser || InterpMode == CIM_CurveBreak; }
};

namespace InterpCurve
{
	// What the curve searches measure with: values as points of their space.
	inline float Dot(float A, float B) { return A * B; }
	inline float Dot(const FVector& A, const FVector& B) { return A | B; }
	template <typename T>
	float DistanceSquared(const T& A, const T& B)
	{
		const T Delta = A - B;
		return Dot(Delta, Delta);
	}

	// The squared distance from Point to the box round four values.
	inline float BoxDistanceSquared(float Point, float A, float B, float C, float D)
	{
		const float Low = FMath::Min(FMath::Min(A, B), FMath::Min(C, D));
		const float High = FMath::Max(FMath::Max(A, B), FMath::Max(C, D));
		const float Outside = Point < Low ? Low - Point : (Point > High ? Point - High : 0.f);
		return Outside * Outside;
	}

	inline float BoxDistanceSquared(const FVector& Point, const FVector& A, const FVector& B, const FVector& C, const FVector& D)
	{
		return BoxDistanceSquared(Point.X, A.X, B.X, C.X, D.X) + BoxDistanceSquared(Point.Y, A.Y, B.Y, C.Y, D.Y) + BoxDistanceSquared(Point.Z, A.Z, B.Z, C.Z, D.Z);
	}

	// A linear key's tangent: the step to the next key.
	template <typename T>
	T Difference(const T& From, const T& To)
	{
		return To - From;
	}

	// A clamped auto tangent of one channel, per unit of input: flat at a key that is a peak, a
	// trough or level with a neighbour, so the curve never overshoots its keys; on a slope the
	// neighbours' mean slope, eased towards the one-sided slope on the side the key lies close to
	// in value (within a third of the rise), so it cannot overshoot there either.
	inline float ClampedTangent(float PrevVal, float PrevTime, float CurVal, float CurTime, float NextVal, float NextTime)
	{
		const float Rise = NextVal - PrevVal;
		const float RiseIn = CurVal - PrevVal;
		const float RiseOut = NextVal - CurVal;
		if ((RiseIn >= 0.f && RiseOut <= 0.f) || (RiseIn <= 0.f && RiseOut >= 0.f))
		{
			return 0.f;
		}
		constexpr float Third = 0.333f;
		const float SlopeIn = RiseIn / FMath::Max(KINDA_SMALL_NUMBER, CurTime - PrevTime);
		const float SlopeOut = RiseOut / FMath::Max(KINDA_SMALL_NUMBER, NextTime - CurTime);
		const float Slope = Rise / FMath::Max(KINDA_SMALL_NUMBER, NextTime - PrevTime);
		const float Alpha = RiseIn / Rise;
		float Clamped = Slope;
		// The flatter of the mean slope and the eased one: the smaller rise of a rising slope.
		auto Flatter = [Rise](float A, float B) { return Rise > 0.f ? FMath::Min(A, B) : FMath::Max(A, B); };
		if (Alpha < Third)
		{
			Clamped = Flatter(Clamped, FMath::Lerp(Slope, SlopeIn, 1.f - Alpha / Third));
		}
		if (Alpha > 1.f - Third)
		{
			Clamped = Flatter(Clamped, FMath::Lerp(Slope, SlopeOut, (Alpha - (1.f - Third)) / Third));
		}
		return Clamped;
	}

	// The auto tangent at Cur, per unit of input, of a curve through Prev and Next.
	template <typename T>
	T AutoTangent(const T& Prev, float PrevTime, const T& Cur, float CurTime, const T& Next, float NextTime, float Tension, bool bClamped);

	template <>
	inline float AutoTangent<float>(const float& Prev, float PrevTime, const float& Cur, float CurTime, const float& Next, float NextTime, float Tension, bool bClamped)
	{
		if (bClamped)
		{
			return ClampedTangent(Prev, PrevTime, Cur, CurTime, Next, NextTime);
		}
		return (1.f - Tension) * ((Cur - Prev) + (Next - Cur)) / FMath::Max(KINDA_SMALL_NUMBER, NextTime - PrevTime);
	}

	template <>
	inline FVector AutoTangent<FVector>(const FVector& Prev, float PrevTime, const FVector& Cur, float CurTime, const FVector& Next, float NextTime, float Tension,
		bool bClamped)
	{
		if (bClamped)
		{
			return FVector(ClampedTangent(Prev.X, PrevTime, Cur.X, CurTime, Next.X, NextTime), ClampedTangent(Prev.Y, PrevTime, Cur.Y, CurTime, Next.Y, NextTime),
				ClampedTangent(Prev.Z, PrevTime, Cur.Z, CurTime, Next.Z, NextTime));
		}
		return ((Cur - Prev) + (Next - Cur)) * ((1.f - Tension) / FMath::Max(KINDA_SMALL_NUMBER, NextTime - PrevTime));
	}

	// Rotations take the squad tangent, which does not depend on the keys' spacing.
	template <>
	inline FQuat AutoTangent<FQuat>(const FQuat& Prev, float, const FQuat& Cur, float, const FQuat& Next, float, float Tension, bool)
	{
		FQuat Tangent;
		FQuat::CalcTangents(Prev, Cur, Next, Tension, Tangent);
		return Tangent;
	}

	// Between two keys: vectors lerp and follow the cubic Hermite; rotations slerp and squad.
	template <typename T>
	T Linear(const T& A, const T& B, float Alpha)
	{
		return FMath::Lerp(A, B, Alpha);
	}

	template <typename T>
	T Cubic(const T& P0, const T& T0, const T& P1, const T& T1, float Alpha)
	{
		return FMath::CubicInterp(P0, T0, P1, T1, Alpha);
	}

	template <>
	inline FQuat Linear<FQuat>(const FQuat& A, const FQuat& B, float Alpha)
	{
		return FQuat::Slerp(A, B, Alpha);
	}

	// A segment that holds one rotation (the usual unturned spline points) holds it throughout.
	template <>
	inline FQuat Cubic<FQuat>(const FQuat& P0, const FQuat& T0, const FQuat& P1, const FQuat& T1, float Alpha)
	{
		if (P0 == P1 && T0 == P0 && T1 == P0)
		{
			return P0;
		}
		return FQuat::Squad(P0, T0, P1, T1, Alpha);
	}
}
