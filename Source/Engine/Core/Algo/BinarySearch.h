#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <iterator>

namespace Algo
{
	// The first position in a range sorted ascending whose element is not less than Value (the
	// range's size when every element is less).
	template <typename RangeType, typename ValueType>
	int32 LowerBound(const RangeType& Range, const ValueType& Value)
	{
		const auto First = std::begin(Range);
		return static_cast<int32>(std::lower_bound(First, std::end(Range), Value) - First);
	}
}
