/*
 * Parses the whole text once, in the constructor, with a character loop that switches between
 * quoted and unquoted state. Finished cells move into Row and finished rows into Rows.
 */
#include "Serialization/Csv/CsvParser.h"

FCsvParser::FCsvParser(const FString& InSourceString)
{
	Parse(InSourceString);
}

void FCsvParser::Parse(const FString& Source)
{
	TArray<FString> Row;
	FString Cell;
	bool bInQuotes = false;
	bool bRowHasContent = false;
	const int32 Length = Source.Len();
	for (int32 Index = 0; Index < Length; ++Index)
	{
		const TCHAR Char = Source[Index];
		if (bInQuotes)
		{
			// A doubled quote must be tested before a single one, which would end the quoted part:
			// "b""c" gives b"c.
			if (Char == TEXT('"') && Index + 1 < Length && Source[Index + 1] == TEXT('"'))
			{
				Cell.AppendChar(TEXT('"'));
				++Index;
			}
			else if (Char == TEXT('"'))
			{
				bInQuotes = false;
			}
			else
			{
				Cell.AppendChar(Char);
			}
			continue;
		}
		if (Char == TEXT('"'))
		{
			bInQuotes = true;
			// Marks the row even if the quotes hold nothing, so a line of just "" gives one empty
			// cell while a blank line gives no row.
			bRowHasContent = true;
		}
		else if (Char == TEXT(','))
		{
			Row.Add(MoveTemp(Cell));
			Cell.Empty();
			// A comma promises another cell: "a," gives two, the second empty.
			bRowHasContent = true;
		}
		else if (Char == TEXT('\r') || Char == TEXT('\n'))
		{
			if (Char == TEXT('\r') && Index + 1 < Length && Source[Index + 1] == TEXT('\n'))
			{
				++Index;
			}
			if (bRowHasContent || !Cell.IsEmpty())
			{
				Row.Add(MoveTemp(Cell));
				Rows.Add(MoveTemp(Row));
			}
			Row.Empty();
			Cell.Empty();
			bRowHasContent = false;
		}
		else
		{
			Cell.AppendChar(Char);
		}
	}
	// Stores a last row that has no line break after it.
	if (bRowHasContent || !Cell.IsEmpty())
	{
		Row.Add(MoveTemp(Cell));
		Rows.Add(MoveTemp(Row));
	}
}
