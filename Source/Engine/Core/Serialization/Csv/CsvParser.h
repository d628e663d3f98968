#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

// Splits CSV text into rows of cells. Cells are separated by ',' and rows by a line break
// (LF, CR or CRLF); a cell in double quotes may hold separators and line breaks, and "" inside
// quotes is one quote. An unterminated quote runs to the end of the text.
class CORE_API FCsvParser
{
public:
	using FRows = TArray<TArray<FString>>;

	explicit FCsvParser(const FString& InSourceString);

	const FRows& GetRows() const { return Rows; }

private:
	void Parse(const FString& Source);

	FRows Rows;
};
