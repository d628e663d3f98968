/*
 * Implements the longer operations of the 3D float vector: conversions, tolerant comparison,
 * normalising, clamping, rotation, and its text and archive forms. The const methods compute a new
 * value from X, Y and Z, while Normalize, InitFromString and the archive operator write to the
 * vector itself. Normalising and maximum-size clamping share one pattern: they test the squared
 * length first and take an inverse square root only when scaling is needed.
 */
#include "Math/Vector.h"

#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/LinearColor.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Misc/Parse.h"
#include "Serialization/Archive.h"

// Literal arguments to a constexpr constructor make these constant-initialised, so static
// initialisers in other translation units can read them. The axes satisfy ForwardVector ^
// RightVector == UpVector.
const FVector FVector::ZeroVector(0.f, 0.f, 0.f);
const FVector FVector::OneVector(1.f, 1.f, 1.f);
const FVector FVector::UpVector(0.f, 0.f, 1.f);
const FVector FVector::DownVector(0.f, 0.f, -1.f);
const FVector FVector::ForwardVector(1.f, 0.f, 0.f);
const FVector FVector::BackwardVector(-1.f, 0.f, 0.f);
const FVector FVector::RightVector(0.f, 1.f, 0.f);
const FVector FVector::LeftVector(0.f, -1.f, 0.f);

FVector::FVector(const FVector2D& V, float InZ) : X(V.X), Y(V.Y), Z(InZ) {}
// W is dropped without dividing by it, so a homogeneous point must be divided beforehand.
FVector::FVector(const FVector4& V) : X(V.X), Y(V.Y), Z(V.Z) {}
// Integers above 2^24 in magnitude may be rounded, because a float holds 24 significant bits.
FVector::FVector(const FIntVector& V) : X((float)V.X), Y((float)V.Y), Z((float)V.Z) {}
FVector::FVector(const FIntPoint& V) : X((float)V.X), Y((float)V.Y), Z(0.f) {}
FVector::FVector(const FLinearColor& C) : X(C.R), Y(C.G), Z(C.B) {}

FVector FVector::GetSignVector() const
{
	// Zero counts as positive, so no component of the result is ever 0: (-2, 0, 5) gives (-1, 1,
	// 1).
	return FVector(X >= 0.f ? 1.f : -1.f, Y >= 0.f ? 1.f : -1.f, Z >= 0.f ? 1.f : -1.f);
}

bool FVector::IsNearlyZero(float Tolerance) const
{
	return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
}

bool FVector::AllComponentsEqual(float Tolerance) const
{
	// All three pairs are tested because closeness is not transitive: with tolerance 1, the values
	// 0, 0.8 and 1.6 pass X-Y and Y-Z but fail X-Z.
	return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
}

bool FVector::Equals(const FVector& V, float Tolerance) const
{
	return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
}

bool FVector::Normalize(float Tolerance)
{
	// Tolerance is compared with the squared length, so a tolerance of 0.01 means a length of 0.1.
	const float SquareSum = SizeSquared();
	if (SquareSum > Tolerance)
	{
		*this *= FMath::InvSqrt(SquareSum);
		return true;
	}
	// The vector keeps its short value here, unlike FVector2D::Normalize, which zeroes it.
	return false;
}

FVector FVector::GetSafeNormal(float Tolerance) const
{
	const float SquareSum = SizeSquared();
	// An exact unit vector is returned bit for bit, with no rounding from the inverse square root.
	if (SquareSum == 1.f)
	{
		return *this;
	}
	// A squared length equal to Tolerance is still scaled here, whereas Normalize rejects it.
	if (SquareSum < Tolerance)
	{
		return ZeroVector;
	}
	return *this * FMath::InvSqrt(SquareSum);
}

FVector FVector::GetSafeNormal2D(float Tolerance) const
{
	const float SquareSum = SizeSquared2D();
	if (SquareSum == 1.f)
	{
		// Z must be cleared even on this shortcut, since the result lies in the XY plane.
		return FVector(X, Y, 0.f);
	}
	if (SquareSum < Tolerance)
	{
		return ZeroVector;
	}
	const float Scale = FMath::InvSqrt(SquareSum);
	return FVector(X * Scale, Y * Scale, 0.f);
}

FVector FVector::GetClampedToSize(float Min, float Max) const
{
	float VecSize = Size();
	// The direction is taken before VecSize is overwritten by the clamp. A near-zero vector has no
	// direction and stays zero even when Min is positive; (3, 0, 0) clamped to 5..10 becomes (5,
	// 0, 0).
	const FVector VecDir = VecSize > SMALL_NUMBER ? *this / VecSize : ZeroVector;
	VecSize = FMath::Clamp(VecSize, Min, Max);
	return VecDir * VecSize;
}

FVector FVector::GetClampedToMaxSize(float MaxSize) const
{
	// This also catches negative limits, whose sign would be lost in the square below.
	if (MaxSize < KINDA_SMALL_NUMBER)
	{
		return ZeroVector;
	}
	const float VSq = SizeSquared();
	if (VSq > FMath::Square(MaxSize))
	{
		// For (6, 8, 0) and MaxSize 5, VSq is 100, the factor is 5 * 0.1 = 0.5 and the result is
		// (3, 4, 0).
		return *this * (MaxSize * FMath::InvSqrt(VSq));
	}
	return *this;
}

FVector FVector::GetClampedToMaxSize2D(float MaxSize) const
{
	if (MaxSize < KINDA_SMALL_NUMBER)
	{
		// Only the horizontal part is limited, so Z survives in each branch.
		return FVector(0.f, 0.f, Z);
	}
	const float VSq2D = SizeSquared2D();
	if (VSq2D > FMath::Square(MaxSize))
	{
		const float Scale = MaxSize * FMath::InvSqrt(VSq2D);
		return FVector(X * Scale, Y * Scale, Z);
	}
	return *this;
}

FVector FVector::BoundToCube(float Radius) const
{
	// Each axis is clamped alone, so the direction can change: (10, 2, 0) with Radius 5 gives (5,
	// 2, 0).
	return FVector(FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius), FMath::Clamp(Z, -Radius, Radius));
}

FVector FVector::GridSnap(float GridSize) const
{
	return FVector(FMath::GridSnap(X, GridSize), FMath::GridSnap(Y, GridSize), FMath::GridSnap(Z, GridSize));
}

FVector FVector::Reciprocal() const
{
	// A zero component gives positive BIG_NUMBER instead of an infinity.
	return FVector(X != 0.f ? 1.f / X : BIG_NUMBER, Y != 0.f ? 1.f / Y : BIG_NUMBER, Z != 0.f ? 1.f / Z : BIG_NUMBER);
}

// Applies the axis-angle rotation matrix row by row. Axis must have unit length, or the result is
// also scaled and skewed. Turning (1, 0, 0) by 90 degrees about (0, 0, 1) gives S = 1 and C = 0,
// hence (0, 1, 0).
FVector FVector::RotateAngleAxis(float AngleDeg, const FVector& Axis) const
{
	float S, C;
	FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
	const float XX = Axis.X * Axis.X, YY = Axis.Y * Axis.Y, ZZ = Axis.Z * Axis.Z;
	const float XY = Axis.X * Axis.Y, YZ = Axis.Y * Axis.Z, ZX = Axis.Z * Axis.X;
	const float XS = Axis.X * S, YS = Axis.Y * S, ZS = Axis.Z * S;
	const float OMC = 1.f - C;
	return FVector(
		(OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
		(OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
		(OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z);
}

float FVector::HeadingAngle() const
{
	const FVector PlaneDir = FVector(X, Y, 0.f).GetSafeNormal();
	const float Angle = FMath::Acos(PlaneDir.X);
	// Acos covers only 0 to pi, so the sign of Y selects the half-plane: (0, -1, 0) gives -pi/2.
	return PlaneDir.Y < 0.f ? -Angle : Angle;
}

// B is taken by value so that it can be flattened and normalised without touching the caller's
// vector. If either vector is vertical, its flattened form is zero and the result is 0.
float FVector::CosineAngle2D(FVector B) const
{
	FVector A = *this;
	A.Z = 0.f;
	B.Z = 0.f;
	A.Normalize();
	B.Normalize();
	return A | B;
}

FRotator FVector::Rotation() const
{
	// Dividing Z by the horizontal length keeps pitch within -90 to 90 degrees, and yaw covers the
	// full circle. (1, 0, 1) gives pitch 45 and yaw 0.
	return FRotator(
		FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y))),
		FMath::RadiansToDegrees(FMath::Atan2(Y, X)),
		0.f);
}

FRotator FVector::ToOrientationRotator() const
{
	return Rotation();
}

FQuat FVector::ToOrientationQuat() const
{
	const float YawRad = FMath::Atan2(Y, X);
	const float PitchRad = FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y));
	float SP, CP, SY, CY;
	// Quaternions use half angles. The products below are the yaw and pitch rotations combined
	// with roll fixed at zero, which is why no roll terms appear.
	FMath::SinCos(&SP, &CP, PitchRad * 0.5f);
	FMath::SinCos(&SY, &CY, YawRad * 0.5f);
	return FQuat(SP * SY, -SP * CY, CP * SY, CP * CY);
}

FString FVector::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z);
}

FString FVector::ToCompactString() const
{
	FString Parts;
	const TPair<const TCHAR*, float> Components[] = {{TEXT("X"), X}, {TEXT("Y"), Y}, {TEXT("Z"), Z}};
	for (const TPair<const TCHAR*, float>& Component : Components)
	{
		// The cutoff is finer than the two printed decimals, so 0.001 is kept and shown as
		// "X=0.00".
		if (FMath::Abs(Component.Value) > 1e-4f)
		{
			Parts += FString::Printf(TEXT("%s%s=%.2f"), Parts.IsEmpty() ? TEXT("") : TEXT(", "), Component.Key, Component.Value);
		}
	}
	return Parts.IsEmpty() ? FString(TEXT("V(0)")) : FString::Printf(TEXT("V(%s)"), *Parts);
}

bool FVector::InitFromString(const FString& InSourceString)
{
	// Clearing first gives defined values on failure. The chain stops at the first missing key, so
	// "X=1 Z=3" returns false with X = 1 and both Y and Z at 0.
	X = Y = Z = 0.f;
	return FParse::Value(*InSourceString, TEXT("X="), X) && FParse::Value(*InSourceString, TEXT("Y="), Y) && FParse::Value(*InSourceString, TEXT("Z="), Z);
}

FArchive& operator<<(FArchive& Ar, FVector& V)
{
	// The same operator serves loading and saving, so the X, Y, Z order is part of the stored
	// format.
	return Ar << V.X << V.Y << V.Z;
}
