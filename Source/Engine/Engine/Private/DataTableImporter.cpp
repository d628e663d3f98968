/*
 * Fills a data table from CSV or JSON text, replacing the rows it held. Both formats take the same
 * path: Begin empties the table, each row is allocated, its cells go through ImportCell as
 * property text, and the finished row is handed over by AddRow. JSON values are first turned into
 * that property text, so one reader serves both formats. A row with an unreadable cell is freed
 * before the table takes it, and the complaints gather in Problems.
 */
#include "Private/DataTableImporter.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Engine/DataTable.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDevice.h"
#include "Misc/Paths.h"
#include "Serialization/Csv/CsvParser.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/Property.h"

namespace
{
	// Collects what a property's text import complains about.
	class FImportErrorText : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			Text += V;
		}

		FString Text;
	};

	// Whether nothing but blanks is left from Text on; a null pointer counts as blank, so callers
	// test for it themselves.
	bool IsBlankFrom(const TCHAR* Text)
	{
		for (; Text != nullptr && *Text != 0; ++Text)
		{
			if (*Text != ' ' && *Text != '\t' && *Text != '\r' && *Text != '\n')
			{
				return false;
			}
		}
		return true;
	}

	const TCHAR* DataTableRowNameField = TEXT("Name");
}

FDataTableImporter::FDataTableImporter(UDataTable& InTable, const FString& InSourceName)
	: Table(InTable)
	, SourceName(InSourceName)
{
}

// The table is emptied before the row struct is checked, so an import refused here leaves no old
// rows behind.
bool FDataTableImporter::Begin()
{
	Table.EmptyTable();
	if (Table.RowStruct == nullptr)
	{
		Problem(TEXT("the data table has no row struct"));
		return false;
	}
	return true;
}

void FDataTableImporter::Problem(const FString& Text)
{
	const FString Line = FString::Printf(TEXT("%s: %s"), *SourceName, *Text);
	UE_LOG(LogDataTable, Error, TEXT("%s"), *Line);
	Problems.Add(Line);
}

bool FDataTableImporter::ImportCell(uint8* Row, const FProperty& Property, const FString& Text, int32 RowNumber, const FString& RowName)
{
	FImportErrorText Errors;
	const TCHAR* After = Property.ImportText_InContainer(*Text, Row, nullptr, PPF_None, &Errors);
	// An import can fail in three ways: no end position, text left over, or a complaint along the
	// way. If a number stops being read after the 12 of "12abc", the remaining "abc" refuses the
	// cell, while "12 " passes.
	if (After == nullptr || !IsBlankFrom(After) || !Errors.Text.IsEmpty())
	{
		Problem(FString::Printf(TEXT("row %d ('%s'): cannot read '%s' as %s; row left out"), RowNumber, *RowName, *Text, *Property.GetName()));
		return false;
	}
	return true;
}

// A repeated name is reported and the import goes on, so the order of the rows in the source
// decides which one stays.
void FDataTableImporter::AddRow(FName RowName, uint8* Row, int32 RowNumber)
{
	if (!Table.AddImportedRow(RowName, Row))
	{
		Problem(FString::Printf(TEXT("row %d ('%s'): the row name is already used; the first row is kept"), RowNumber, *RowName.ToString()));
	}
}

bool FDataTableImporter::ImportCSV(const FString& Text)
{
	if (!Begin())
	{
		return false;
	}
	const FCsvParser Parser(Text);
	const FCsvParser::FRows& Rows = Parser.GetRows();
	if (Rows.Num() == 0 || Rows[0].Num() == 0)
	{
		Problem(TEXT("row 1: no header row"));
		return false;
	}
	// Column 0 holds the row names; the others map to properties (unknown ones are skipped).
	const TArray<FString>& Header = Rows[0];
	TArray<FProperty*> Columns;
	// A null for the name column keeps Columns in step with the header, so Columns[i] is the
	// property for cell i of each row.
	Columns.Add(nullptr);
	for (int32 Column = 1; Column < Header.Num(); ++Column)
	{
		FProperty* Property = Table.RowStruct->FindPropertyByName(FName(*Header[Column].TrimStartAndEnd()));
		if (Property == nullptr)
		{
			Problem(FString::Printf(TEXT("row 1: column '%s' names no property of %s; column left out"), *Header[Column], *Table.RowStruct->GetName()));
		}
		// An unknown column is added as null too; leaving it out would shift the later cells onto
		// the wrong properties.
		Columns.Add(Property);
	}
	for (int32 RowIndex = 1; RowIndex < Rows.Num(); ++RowIndex)
	{
		const TArray<FString>& Cells = Rows[RowIndex];
		// Rows are numbered as in the text, with the header as row 1, so RowIndex 1 is reported as
		// row 2.
		const int32 RowNumber = RowIndex + 1;
		if (Cells.Num() == 0 || (Cells.Num() == 1 && Cells[0].TrimStartAndEnd().IsEmpty()))
		{
			continue;
		}
		const FString RowName = Cells[0].TrimStartAndEnd();
		// A row may have fewer cells than the header, and its remaining properties stay as
		// AllocateRow made them. More cells would index past the end of Columns.
		if (RowName.IsEmpty() || Cells.Num() > Header.Num())
		{
			Problem(FString::Printf(TEXT("row %d ('%s'): %s; row left out"), RowNumber, *RowName, RowName.IsEmpty() ? TEXT("no row name") : TEXT("more cells than columns")));
			continue;
		}
		uint8* Row = Table.AllocateRow();
		bool bRowOk = true;
		for (int32 Column = 1; Column < Cells.Num() && bRowOk; ++Column)
		{
			bRowOk = Columns[Column] == nullptr || ImportCell(Row, *Columns[Column], Cells[Column], RowNumber, RowName);
		}
		if (!bRowOk)
		{
			// The row was never given to the table, so it has to be freed here.
			Table.FreeRow(Row);
			continue;
		}
		AddRow(FName(*RowName), Row, RowNumber);
	}
	// True even when rows were left out; GetProblems tells whether that happened.
	return true;
}

// Writes a JSON value as property text, calling itself for members and items: {"A":[1,"x"]}
// becomes (A=(1,"x")). bNested is false only for a field's own value, whose string is passed on
// bare.
FString FDataTableImporter::JsonValueToText(const FJsonValue& Value, bool bNested)
{
	FString Text;
	switch (Value.Type)
	{
	case EJson::String:
		Text = Value.AsString();
		// Inside a struct or array a string is quoted and escaped, since a comma or bracket in it
		// would otherwise read as the end of the item.
		return bNested ? FString::Printf(TEXT("\"%s\""), *Text.ReplaceCharWithEscapedChar()) : Text;
	case EJson::Boolean:
		return Value.AsBool() ? TEXT("True") : TEXT("False");
	case EJson::Array:
	{
		TArray<FString> Items;
		for (const TSharedPtr<FJsonValue>& Item : Value.AsArray())
		{
			Items.Add(Item.IsValid() ? JsonValueToText(*Item, true) : FString());
		}
		return FString::Printf(TEXT("(%s)"), *FString::Join(Items, TEXT(",")));
	}
	case EJson::Object:
	{
		TArray<FString> Fields;
		for (const auto& Pair : Value.AsObject()->Values)
		{
			Fields.Add(FString::Printf(TEXT("%s=%s"), *Pair.Key, Pair.Value.IsValid() ? *JsonValueToText(*Pair.Value, true) : TEXT("")));
		}
		return FString::Printf(TEXT("(%s)"), *FString::Join(Fields, TEXT(",")));
	}
	default:
		Value.TryGetString(Text);
		return Text;
	}
}

bool FDataTableImporter::ImportJSON(const FString& Text)
{
	if (!Begin())
	{
		return false;
	}
	TArray<TSharedPtr<FJsonValue>> Entries;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Entries))
	{
		Problem(TEXT("row 1: not a JSON array of rows"));
		return false;
	}
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		const int32 RowNumber = Index + 1;
		// An entry that is null or not an object becomes a null pointer here, so the next test
		// covers it together with a missing name.
		const TSharedPtr<FJsonObject> Object = Entries[Index].IsValid() && Entries[Index]->Type == EJson::Object ? Entries[Index]->AsObject() : nullptr;
		FString RowName;
		if (!Object.IsValid() || !Object->TryGetStringField(DataTableRowNameField, RowName) || RowName.IsEmpty())
		{
			Problem(FString::Printf(TEXT("row %d: not an object with a \"Name\"; row left out"), RowNumber));
			continue;
		}
		uint8* Row = Table.AllocateRow();
		bool bRowOk = true;
		for (const auto& Pair : Object->Values)
		{
			// The name is the row's key, not a property. A field without a value is skipped and
			// its property stays as allocated.
			if (Pair.Key == DataTableRowNameField || !Pair.Value.IsValid())
			{
				continue;
			}
			FProperty* Property = Table.RowStruct->FindPropertyByName(FName(*Pair.Key));
			if (Property == nullptr)
			{
				Problem(FString::Printf(TEXT("row %d ('%s'): field '%s' names no property of %s; field left out"), RowNumber, *RowName, *Pair.Key, *Table.RowStruct->GetName()));
				continue;
			}
			if (!ImportCell(Row, *Property, JsonValueToText(*Pair.Value, false), RowNumber, RowName))
			{
				bRowOk = false;
				break;
			}
		}
		if (!bRowOk)
		{
			Table.FreeRow(Row);
			continue;
		}
		AddRow(FName(*RowName), Row, RowNumber);
	}
	return true;
}

bool FDataTableImporter::ImportFile(const FString& FilePath)
{
	const FString FullPath = FPaths::IsRelative(FilePath) ? FPaths::Combine(FPaths::ProjectContentDir(), FilePath) : FilePath;
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *FullPath))
	{
		// Neither importer runs on this path, so the table is emptied here to match what Begin
		// does for the other failures.
		Table.EmptyTable();
		Problem(TEXT("the file cannot be read"));
		return false;
	}
	// Any extension other than json, or none at all, is read as CSV.
	if (FPaths::GetExtension(FullPath).Equals(TEXT("json"), ESearchCase::IgnoreCase))
	{
		return ImportJSON(Text);
	}
	return ImportCSV(Text);
}
