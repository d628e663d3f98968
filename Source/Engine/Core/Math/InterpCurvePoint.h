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

	template <>
	inline FQuat Cubic<FQuat>(const FQuat& P0, const FQuat& T0, const FQuat& P1, const FQuat& T1, float Alpha)
	{
		return FQuat::Squad(P0, T0, P1, T1, Alpha);
	}
}
