#pragma once

#include "Policies/JsonPrintPolicy.h"

// The pretty form as peers on other systems expect it: CR LF line ends, one tab per level,
// numbers as "%.17g".
template <class CharType>
struct TPrettyCrLfJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static constexpr bool bPretty = true;
	static constexpr bool bCrLf = true;
	static constexpr bool bFullPrecisionNumbers = true;
};
