/*
 * Formats the four-component integer vector as text and archives it, W last.
 */
#include "Math/IntVector4.h"

#include "Serialization/Archive.h"

FString FIntVector4::ToString() const
{
	return FString::Printf(TEXT("X=%d Y=%d Z=%d W=%d"), X, Y, Z, W);
}

FArchive& operator<<(FArchive& Ar, FIntVector4& V)
{
	return Ar << V.X << V.Y << V.Z << V.W;
}
