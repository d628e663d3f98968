#pragma once

// Base of the print policies: says whether the writer lays its output out for reading.
template <class CharType>
struct TJsonPrintPolicy
{
	static constexpr bool bPretty = false;
};
