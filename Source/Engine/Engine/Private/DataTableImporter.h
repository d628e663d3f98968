#pragma once

#include "CoreMinimal.h"

class FJsonValue;
class FProperty;
class UDataTable;

// Fills a data table from our CSV or JSON text, row by row, through the row struct's property
// text import. Every problem is logged once (naming the source and the row) and kept in order;
// a bad row is left out, the others are kept.
class FDataTableImporter
{
public:
	FDataTableImporter(UDataTable& InTable, const FString& InSourceName);

	// False when the text cannot be used at all (no row struct, unreadable, no header).
	bool ImportCSV(const FString& Text);
	bool ImportJSON(const FString& Text);
	// Picks CSV or JSON by the file's extension; false when the file is missing or unusable.
	bool ImportFile(const FString& FilePath);

	const TArray<FString>& GetProblems() const { return Problems; }

private:
	bool Begin();
	void Problem(const FString& Text);
	// Reads one cell into the row; false (with a problem logged) when the text is unreadable.
	bool ImportCell(uint8* Row, const FProperty& Property, const FString& Text, int32 RowNumber, const FString& RowName);
	void AddRow(FName RowName, uint8* Row, int32 RowNumber);
	static FString JsonValueToText(const FJsonValue& Value, bool bNested);

	UDataTable& Table;
	FString SourceName;
	TArray<FString> Problems;
};
