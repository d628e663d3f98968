#pragma once

#include "CoreTypes.h"

#include <limits>

// Limits of the numeric types under the engine's names: Max is the largest finite value, Lowest
// the most negative, Min the smallest positive normal value of a floating-point type.
template <typename T>
struct TNumericLimits
{
	static constexpr T Min() { return std::numeric_limits<T>::min(); }
	static constexpr T Max() { return std::numeric_limits<T>::max(); }
	static constexpr T Lowest() { return std::numeric_limits<T>::lowest(); }
};

#define MAX_flt (3.402823466e+38F)
