/*
 * Holds the shared constants and the length, text and archive code of the integer point; text and
 * archive both take X before Y.
 */
#include "Math/IntPoint.h"

#include "Misc/Parse.h"
#include "Serialization/Archive.h"

const FIntPoint FIntPoint::ZeroValue(0, 0);
const FIntPoint FIntPoint::NoneValue(-1, -1);

int32 FIntPoint::Size() const
{
	// Widened before multiplying, since 50000 * 50000 already exceeds int32.
	const int64 X64 = X, Y64 = Y;
	return (int32)FMath::Sqrt((float)(X64 * X64 + Y64 * Y64));
}

FString FIntPoint::ToString() const
{
	return FString::Printf(TEXT("X=%d Y=%d"), X, Y);
}

bool FIntPoint::InitFromString(const FString& InSourceString)
{
	X = Y = 0;
	return FParse::Value(*InSourceString, TEXT("X="), X) && FParse::Value(*InSourceString, TEXT("Y="), Y);
}

FArchive& operator<<(FArchive& Ar, FIntPoint& P)
{
	return Ar << P.X << P.Y;
}
