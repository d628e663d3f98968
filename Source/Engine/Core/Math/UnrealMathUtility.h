#pragma once

#include "CoreTypes.h"

#include <cmath>

struct FVector;
struct FVector2D;
struct FQuat;
struct FRotator;

#ifndef PI
#define PI (3.1415926535897932f)
#endif
#define UE_PI PI
#define HALF_PI (1.57079632679f)
#define UE_HALF_PI HALF_PI
#define TWO_PI (6.28318530717f)
#define INV_PI (0.31830988618f)
#define SMALL_NUMBER (1.e-8f)
#define UE_SMALL_NUMBER SMALL_NUMBER
#define KINDA_SMALL_NUMBER (1.e-4f)
#define UE_KINDA_SMALL_NUMBER KINDA_SMALL_NUMBER
#define BIG_NUMBER (3.4e+38f)
#define UE_BIG_NUMBER BIG_NUMBER
#define DELTA (0.00001f)
#define THRESH_POINT_ON_PLANE (0.10f)
#define THRESH_VECTOR_NORMALIZED (0.01f)
#define THRESH_QUAT_NORMALIZED (0.01f)
#define THRESH_NORMALS_ARE_PARALLEL (0.999845f)
#define THRESH_NORMALS_ARE_ORTHOGONAL (0.017455f)

/**
 * Scalar maths in single precision, with the engine's conventions (degrees for rotators,
 * radians for trigonometry).
 *
 * Random numbers: Rand() is one process-wide 15-bit generator standing in for the C runtime's
 * rand(), whose range the game relies on: seed = seed * 214013 + 2531011 (mod 2^32), result =
 * (seed >> 16) & 0x7fff, so 0..32767 inclusive and both ends occur. The initial seed is 1, as the
 * C runtime's; UEngine::Init seeds it (and SRand's) once from a varying source, or with 0 under
 * "-FIXEDSEED", and RandInit fixes it for a test. Game code calls FMath::Rand() wherever it would call rand(); FRand() = Rand() / 32767,
 * so 1.0 can occur. SRand() is a separate seeded fraction generator in [0, 1).
 */
struct CORE_API FMath
{
	// Random numbers
	static int32 Rand();
	static void RandInit(int32 Seed);
	static float FRand();
	static int32 RandHelper(int32 A);
	static int32 RandRange(int32 Min, int32 Max);
	static float RandRange(float Min, float Max);
	static float FRandRange(float Min, float Max);
	static bool RandBool();
	static FVector VRand();
	static FVector VRandCone(const FVector& Dir, float ConeHalfAngleRad);
	static void SRandInit(int32 Seed);
	static int32 GetRandSeed();
	static float SRand();

	// Basic arithmetic
	template <class T> static constexpr T Abs(const T A) { return A >= (T)0 ? A : -A; }
	template <class T> static constexpr T Sign(const T A) { return A > (T)0 ? (T)1 : (A < (T)0 ? (T)-1 : (T)0); }
	template <class T> static constexpr T Max(const T A, const T B) { return A >= B ? A : B; }
	template <class T> static constexpr T Min(const T A, const T B) { return A <= B ? A : B; }
	template <class T> static constexpr T Max3(const T A, const T B, const T C) { return Max(Max(A, B), C); }
	template <class T> static constexpr T Min3(const T A, const T B, const T C) { return Min(Min(A, B), C); }
	template <class T> static constexpr T Square(const T A) { return A * A; }
	template <class T> static constexpr T Cube(const T A) { return A * A * A; }
	template <class T> static constexpr T Clamp(const T X, const T Lo, const T Hi) { return X < Lo ? Lo : (X < Hi ? X : Hi); }
	template <class T, class U> static T Lerp(const T& A, const T& B, const U& Alpha) { return (T)(A + Alpha * (B - A)); }
	template <class T> static constexpr bool IsPowerOfTwo(T Value) { return (Value & (Value - 1)) == (T)0; }
	template <class T> static constexpr T DivideAndRoundUp(T Dividend, T Divisor) { return (Dividend + Divisor - 1) / Divisor; }
	template <class T> static constexpr T DivideAndRoundDown(T Dividend, T Divisor) { return Dividend / Divisor; }

	// Trigonometry and powers
	static float Sin(float V) { return std::sin(V); }
	static float Cos(float V) { return std::cos(V); }
	static float Tan(float V) { return std::tan(V); }
	static float Asin(float V) { return std::asin(Clamp(V, -1.f, 1.f)); }
	static float Acos(float V) { return std::acos(Clamp(V, -1.f, 1.f)); }
	static float Atan(float V) { return std::atan(V); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static void SinCos(float* ScalarSin, float* ScalarCos, float Value) { *ScalarSin = std::sin(Value); *ScalarCos = std::cos(Value); }
	static float Sqrt(float V) { return std::sqrt(V); }
	static float InvSqrt(float V) { return 1.0f / std::sqrt(V); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static float Loge(float V) { return std::log(V); }
	static float LogX(float Base, float V) { return Loge(V) / Loge(Base); }
	static float Log2(float V) { return std::log2(V); }
	static float Exp(float V) { return std::exp(V); }
	static float Exp2(float V) { return std::exp2(V); }
	static float Fmod(float X, float Y);

	// Rounding
	static int32 TruncToInt(float F) { return (int32)F; }
	static float TruncToFloat(float F) { return std::trunc(F); }
	static int32 FloorToInt(float F) { return (int32)std::floor(F); }
	static float FloorToFloat(float F) { return std::floor(F); }
	static double FloorToDouble(double F) { return std::floor(F); }
	static int32 CeilToInt(float F) { return (int32)std::ceil(F); }
	static float CeilToFloat(float F) { return std::ceil(F); }
	static int32 RoundToInt(float F) { return FloorToInt(F + 0.5f); }
	static float RoundToFloat(float F) { return FloorToFloat(F + 0.5f); }
	static float RoundHalfFromZero(float F) { return std::round(F); }
	static float Frac(float V) { return V - FloorToFloat(V); }
	static float Fractional(float V) { return V - TruncToFloat(V); }
	static float GridSnap(float Location, float Grid) { return Grid == 0.f ? Location : FloorToFloat((Location + 0.5f * Grid) / Grid) * Grid; }

	// Comparisons and classification
	static bool IsNaN(float A) { return std::isnan(A); }
	static bool IsFinite(float A) { return std::isfinite(A); }
	static bool IsNearlyEqual(float A, float B, float Tolerance = SMALL_NUMBER) { return Abs(A - B) <= Tolerance; }
	static bool IsNearlyEqual(double A, double B, double Tolerance = (double)SMALL_NUMBER) { return Abs(A - B) <= Tolerance; }
	static bool IsNearlyZero(float V, float Tolerance = SMALL_NUMBER) { return Abs(V) <= Tolerance; }
	static bool IsNearlyZero(double V, double Tolerance = (double)SMALL_NUMBER) { return Abs(V) <= Tolerance; }
	static bool IsWithin(float V, float Lo, float Hi) { return V >= Lo && V < Hi; }
	static bool IsWithinInclusive(float V, float Lo, float Hi) { return V >= Lo && V <= Hi; }

	// Angles
	static constexpr float RadiansToDegrees(float Rad) { return Rad * (180.f / PI); }
	static constexpr float DegreesToRadians(float Deg) { return Deg * (PI / 180.f); }
	static float UnwindDegrees(float A);
	static float UnwindRadians(float A);
	static float ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees);
	static float FindDeltaAngleDegrees(float A1, float A2);
	static float FindDeltaAngleRadians(float A1, float A2);
	static float FixedTurn(float InCurrent, float InDesired, float DeltaRate);

	// Ranges and interpolation
	static float GetRangePct(float MinValue, float MaxValue, float Value);
	static float GetRangePct(const FVector2D& Range, float Value);
	static float GetRangeValue(const FVector2D& Range, float Pct);
	static float GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);
	static float GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);
	static float SmoothStep(float A, float B, float X);
	static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	static float FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	static FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed);
	static FVector2D Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed);
	static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);
	// A step from Current towards Target along the shorter arc, a fraction InterpSpeed × DeltaTime.
	static FQuat QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed);
	static FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);
	template <class T> static T CubicInterp(const T& P0, const T& T0, const T& P1, const T& T1, float A)
	{
		const float A2 = A * A;
		const float A3 = A2 * A;
		return (T)(((2 * A3) - (3 * A2) + 1) * P0) + ((A3 - (2 * A2) + A) * T0) + ((A3 - A2) * T1) + (((-2 * A3) + (3 * A2)) * P1);
	}
	// The derivative of CubicInterp with respect to A.
	template <class T> static T CubicInterpDerivative(const T& P0, const T& T0, const T& P1, const T& T1, float A)
	{
		const T QuadCoeff = (6.f * P0) + (3.f * T0) + (3.f * T1) - (6.f * P1);
		const T LinCoeff = (-6.f * P0) - (4.f * T0) - (2.f * T1) + (6.f * P1);
		return (QuadCoeff * (A * A)) + (LinCoeff * A) + T0;
	}
	template <class T> static T InterpEaseIn(const T& A, const T& B, float Alpha, float Exp) { return Lerp(A, B, Pow(Alpha, Exp)); }
	template <class T> static T InterpEaseOut(const T& A, const T& B, float Alpha, float Exp) { return Lerp(A, B, 1.f - Pow(1.f - Alpha, Exp)); }

	// Geometry
	static FVector GetReflectionVector(const FVector& Direction, const FVector& SurfaceNormal);
	static FVector ClosestPointOnLine(const FVector& LineStart, const FVector& LineEnd, const FVector& Point);
	// The point of the unbounded line through LineStart and LineEnd nearest Point; LineStart when
	// the two coincide.
	static FVector ClosestPointOnInfiniteLine(const FVector& LineStart, const FVector& LineEnd, const FVector& Point);
	static FVector ClosestPointOnSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint);
	static float PointDistToSegment(const FVector& Point, const FVector& StartPoint, const FVector& EndPoint);
	// The closest points OutP1 on segment A1-B1 and OutP2 on segment A2-B2. Safe for parallel segments
	// and for segments of zero length (a point), which the plain form divides by.
	static void SegmentDistToSegmentSafe(FVector A1, FVector B1, FVector A2, FVector B2, FVector& OutP1, FVector& OutP2);
	// Whether segments A and B cross in the XY plane (Z is ignored), ends included; the crossing
	// goes to OutIntersectionPoint with its Z taken along A. Parallel segments never cross, even
	// when they overlap.
	static bool SegmentIntersection2D(const FVector& SegmentStartA, const FVector& SegmentEndA, const FVector& SegmentStartB, const FVector& SegmentEndB,
		FVector& OutIntersectionPoint);
	static FVector LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FVector& PlaneOrigin, const FVector& PlaneNormal);
};
