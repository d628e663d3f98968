#pragma once

#include "Policies/JsonPrintPolicy.h"

// One member or element per line, indented with tabs.
template <class CharType>
struct TPrettyJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static constexpr bool bPretty = true;
};
