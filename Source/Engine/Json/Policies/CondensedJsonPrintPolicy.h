#pragma once

#include "Policies/JsonPrintPolicy.h"

// No white space at all.
template <class CharType>
struct TCondensedJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static constexpr bool bPretty = false;
};
