/*
 * Implements the 4D vector's colour conversion, XYZ normalising, tolerant comparison, and text and
 * archive forms.
 */
#include "Math/Vector4.h"

#include "Math/LinearColor.h"
#include "Misc/Parse.h"
#include "Serialization/Archive.h"

FVector4::FVector4(const FLinearColor& C) : X(C.R), Y(C.G), Z(C.B), W(C.A) {}

FVector4 FVector4::GetSafeNormal(float Tolerance) const
{
	const float SquareSum = SizeSquared3();
	if (SquareSum > Tolerance)
	{
		const float Scale = FMath::InvSqrt(SquareSum);
		// W is passed explicitly because the constructor would otherwise default it to 1.
		return FVector4(X * Scale, Y * Scale, Z * Scale, 0.f);
	}
	return FVector4(0.f, 0.f, 0.f, 0.f);
}

bool FVector4::Equals(const FVector4& V, float Tolerance) const
{
	return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
}

FString FVector4::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), X, Y, Z, W);
}

bool FVector4::InitFromString(const FString& InSourceString)
{
	X = Y = Z = 0.f;
	// Matches the constructors' default and stays in place when the text has no "W=".
	W = 1.f;
	const bool bXYZ = FParse::Value(*InSourceString, TEXT("X="), X) && FParse::Value(*InSourceString, TEXT("Y="), Y) && FParse::Value(*InSourceString, TEXT("Z="), Z);
	// W is optional.
	FParse::Value(*InSourceString, TEXT("W="), W);
	// Reports only X, Y and Z; W is still looked up after one of them fails.
	return bXYZ;
}

FArchive& operator<<(FArchive& Ar, FVector4& V)
{
	return Ar << V.X << V.Y << V.Z << V.W;
}
