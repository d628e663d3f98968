#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// Shortest text that reads back as the same double; integral values print without a fraction.
// Values JSON cannot hold (NaN, infinities) print as "null".
namespace JsonNumberText
{
FString FromDouble(double Value);
// "%.17g": every significant digit, as some peers expect.
FString FromDoubleFullPrecision(double Value);
FString FromInt64(int64 Value);
FString FromUInt64(uint64 Value);
}
