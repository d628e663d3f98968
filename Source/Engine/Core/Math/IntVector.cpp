/*
 * Defines the constants, float conversion, length, text and archive code of the 3D integer vector;
 * components run X, Y, Z in text and archive alike.
 */
#include "Math/IntVector.h"

#include "Math/Vector.h"
#include "Misc/Parse.h"
#include "Serialization/Archive.h"

const FIntVector FIntVector::ZeroValue(0, 0, 0);
const FIntVector FIntVector::NoneValue(-1, -1, -1);

// Drops the fraction towards zero, so -1.7 becomes -1, not -2.
FIntVector::FIntVector(const FVector& V) : X(FMath::TruncToInt(V.X)), Y(FMath::TruncToInt(V.Y)), Z(FMath::TruncToInt(V.Z)) {}

int32 FIntVector::Size() const
{
	const int64 X64 = X, Y64 = Y, Z64 = Z;
	return (int32)FMath::Sqrt((float)(X64 * X64 + Y64 * Y64 + Z64 * Z64));
}

FString FIntVector::ToString() const
{
	return FString::Printf(TEXT("X=%d Y=%d Z=%d"), X, Y, Z);
}

bool FIntVector::InitFromString(const FString& InSourceString)
{
	// Cleared first, so a component the && chain never reaches reads zero, not a stale value.
	X = Y = Z = 0;
	return FParse::Value(*InSourceString, TEXT("X="), X) && FParse::Value(*InSourceString, TEXT("Y="), Y) && FParse::Value(*InSourceString, TEXT("Z="), Z);
}

FArchive& operator<<(FArchive& Ar, FIntVector& V)
{
	return Ar << V.X << V.Y << V.Z;
}
