/*
 * Implements the 2D vector's conversions, rotation, normalising, and text and archive forms.
 */
#include "Math/Vector2D.h"

#include "Math/IntPoint.h"
#include "Math/Vector.h"
#include "Misc/Parse.h"
#include "Serialization/Archive.h"

const FVector2D FVector2D::ZeroVector(0.f, 0.f);
const FVector2D FVector2D::UnitVector(1.f, 1.f);

FVector2D::FVector2D(const FIntPoint& P) : X((float)P.X), Y((float)P.Y) {}
FVector2D::FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}

FVector2D FVector2D::ClampAxes(float MinAxisVal, float MaxAxisVal) const
{
	return FVector2D(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal));
}

FVector2D FVector2D::GetRotated(float AngleDeg) const
{
	float S, C;
	FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
	// Turns from +X towards +Y: (1, 0) by 90 degrees gives (0, 1).
	return FVector2D(C * X - S * Y, S * X + C * Y);
}

FVector2D FVector2D::GetSafeNormal(float Tolerance) const
{
	const float SquareSum = SizeSquared();
	if (SquareSum > Tolerance)
	{
		return *this * FMath::InvSqrt(SquareSum);
	}
	return ZeroVector;
}

bool FVector2D::Normalize(float Tolerance)
{
	const float SquareSum = SizeSquared();
	if (SquareSum > Tolerance)
	{
		*this *= FMath::InvSqrt(SquareSum);
		return true;
	}
	// A vector too short to normalise becomes zero, matching what GetSafeNormal returns.
	X = Y = 0.f;
	return false;
}

FIntPoint FVector2D::IntPoint() const
{
	// Rounds to the nearest integer instead of truncating: (2.6, -1.2) becomes (3, -1).
	return FIntPoint(FMath::RoundToInt(X), FMath::RoundToInt(Y));
}

FIntPoint FVector2D::RoundToVector() const
{
	return IntPoint();
}

FVector FVector2D::SphericalToUnitCartesian() const
{
	// X is the angle from the +Z axis and Y the angle around it, both in radians. (pi/2, 0) gives
	// (1, 0, 0), and X = 0 gives (0, 0, 1) whatever Y is.
	const float SinTheta = FMath::Sin(X);
	return FVector(FMath::Cos(Y) * SinTheta, FMath::Sin(Y) * SinTheta, FMath::Cos(X));
}

FString FVector2D::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y);
}

bool FVector2D::InitFromString(const FString& InSourceString)
{
	// A missing "X=" ends the parse before Y is looked up, leaving Y at 0.
	X = Y = 0.f;
	return FParse::Value(*InSourceString, TEXT("X="), X) && FParse::Value(*InSourceString, TEXT("Y="), Y);
}

FArchive& operator<<(FArchive& Ar, FVector2D& V)
{
	return Ar << V.X << V.Y;
}
