/*
 * Holds source strings by key and fills them from CSV text. An import replaces all entries: it
 * clears them, finds the two columns in the header row and adds the rows below one by one. The
 * namespace is left as it was.
 */
#include "Internationalization/StringTableCore.h"

#include "Serialization/Csv/CsvParser.h"

void FStringTable::SetSourceString(const FString& Key, const FString& SourceString)
{
	Entries.Add(Key, SourceString);
}

bool FStringTable::GetSourceString(const FString& Key, FString& OutSourceString) const
{
	const FString* Found = Entries.Find(Key);
	if (!Found)
	{
		// OutSourceString keeps whatever the caller had in it.
		return false;
	}
	OutSourceString = *Found;
	return true;
}

bool FStringTable::ImportStrings(const FString& CsvText)
{
	Entries.Empty();
	const FCsvParser Parser(CsvText);
	const FCsvParser::FRows& Rows = Parser.GetRows();
	if (Rows.Num() == 0)
	{
		return false;
	}
	const int32 KeyColumn = Rows[0].IndexOfByPredicate([](const FString& Cell) { return Cell.Equals(TEXT("Key")); });
	const int32 SourceColumn = Rows[0].IndexOfByPredicate([](const FString& Cell) { return Cell.Equals(TEXT("SourceString")); });
	if (KeyColumn == INDEX_NONE || SourceColumn == INDEX_NONE)
	{
		return false;
	}
	for (int32 RowIndex = 1; RowIndex < Rows.Num(); ++RowIndex)
	{
		const TArray<FString>& Row = Rows[RowIndex];
		if (!Row.IsValidIndex(KeyColumn) || Row[KeyColumn].IsEmpty())
		{
			continue;
		}
		// A row too short to reach the source column gives its key an empty string. When a key
		// repeats, the later row wins.
		Entries.Add(Row[KeyColumn], Row.IsValidIndex(SourceColumn) ? Row[SourceColumn] : FString());
	}
	return true;
}
