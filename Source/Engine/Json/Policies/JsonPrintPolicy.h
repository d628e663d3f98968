#pragma once

// Base of the print policies: says whether the writer lays its output out for reading, which
// line end it uses then, and whether numbers are written with all 17 significant digits
// ("%.17g") instead of the shortest text that reads back the same.
template <class CharType>
struct TJsonPrintPolicy
{
	static constexpr bool bPretty = false;
	static constexpr bool bCrLf = false;
	static constexpr bool bFullPrecisionNumbers = false;
};
