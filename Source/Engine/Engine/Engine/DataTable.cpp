/*
 * Stores table rows as raw memory blocks that RowMap owns by name, each built, copied and
 * destroyed through RowStruct's reflection data. Rows arrive either from AddRow, which copies a
 * caller's struct, or from the importer, which fills a block from AllocateRow and hands it over
 * through AddImportedRow. Typed reads pass CheckRowType before the block is cast. Because the
 * blocks are plain pointers, the table itself must free them and report their object references to
 * the garbage collector.
 */
#include "Engine/DataTable.h"

#include "Misc/Paths.h"
#include "Private/DataTableImporter.h"
#include "UObject/FieldIterator.h"
#include "UObject/UnrealType.h"
#include "UObject/GarbageCollection.h"

#include <new>

DEFINE_LOG_CATEGORY(LogDataTable);

namespace
{
	// Enough for every row struct (vectors, quaternions and 64-bit members alike).
	constexpr size_t RowAlignment = 16;
}

TArray<FName> UDataTable::GetRowNames() const
{
	TArray<FName> Names;
	for (const auto& Pair : RowMap)
	{
		Names.Add(Pair.Key);
	}
	return Names;
}

bool UDataTable::CheckRowType(const UScriptStruct* Requested, const TCHAR* ContextString) const
{
	if (RowStruct == nullptr)
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::FindRow : '%s' DataTable '%s' has no RowStruct specified."), ContextString, *GetPathName());
		return false;
	}
	// IsChildOf also accepts a base struct of the row type, so rows can be read through a shared
	// parent.
	if (Requested == nullptr || !RowStruct->IsChildOf(Requested))
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::FindRow : '%s' specified incorrect type for DataTable '%s'."), ContextString, *GetPathName());
		return false;
	}
	return true;
}

uint8* UDataTable::FindRowUnchecked(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing) const
{
	uint8* const* Row = RowMap.Find(RowName);
	if (Row == nullptr && bWarnIfRowMissing)
	{
		UE_LOG(LogDataTable, Warning, TEXT("UDataTable::FindRow : '%s' requested row '%s' not in DataTable '%s'."), ContextString, *RowName.ToString(), *GetPathName());
	}
	return Row != nullptr ? *Row : nullptr;
}

uint8* UDataTable::AllocateRow() const
{
	// The aligned form of new must be paired with the aligned delete in FreeRow. Max keeps the
	// size at least 1 byte.
	uint8* Row = static_cast<uint8*>(::operator new(size_t(FMath::Max(RowStruct->GetStructureSize(), 1)), std::align_val_t(RowAlignment)));
	RowStruct->InitializeStruct(Row);
	return Row;
}

void UDataTable::FreeRow(uint8* RowData) const
{
	if (RowData != nullptr)
	{
		// Uses the current RowStruct, so it must still be the struct the row was allocated with;
		// changing it while rows exist would run the wrong cleanup.
		RowStruct->DestroyStruct(RowData);
		::operator delete(RowData, std::align_val_t(RowAlignment));
	}
}

void UDataTable::AddRow(FName RowName, const FTableRowBase& RowData)
{
	if (RowStruct == nullptr || RowName.IsNone())
	{
		return;
	}
	// Frees the old block first, as overwriting the map entry would leak it. Pointers that FindRow
	// gave out for this name become invalid.
	RemoveRow(RowName);
	uint8* Row = AllocateRow();
	RowStruct->CopyScriptStruct(Row, &RowData);
	RowMap.Add(RowName, Row);
}

bool UDataTable::AddImportedRow(FName RowName, uint8* RowData)
{
	if (RowName.IsNone() || RowMap.Contains(RowName))
	{
		// Ownership passes to the table even on failure, so the caller must not touch or free
		// RowData after a false result.
		FreeRow(RowData);
		return false;
	}
	RowMap.Add(RowName, RowData);
	return true;
}

void UDataTable::RemoveRow(FName RowName)
{
	uint8* Row = nullptr;
	if (RowMap.RemoveAndCopyValue(RowName, Row))
	{
		FreeRow(Row);
	}
}

void UDataTable::EmptyTable()
{
	for (auto& Pair : RowMap)
	{
		// Emptying the map drops only the pointers, so each block has to be freed beforehand.
		FreeRow(Pair.Value);
	}
	RowMap.Empty();
}

TArray<FString> UDataTable::CreateTableFromCSVString(const FString& InString, const FString& SourceName)
{
	FDataTableImporter Importer(*this, SourceName);
	Importer.ImportCSV(InString);
	return Importer.GetProblems();
}

TArray<FString> UDataTable::CreateTableFromJSONString(const FString& InString, const FString& SourceName)
{
	FDataTableImporter Importer(*this, SourceName);
	Importer.ImportJSON(InString);
	return Importer.GetProblems();
}

bool UDataTable::ImportFromFile(const FString& FilePath, TArray<FString>* OutProblems)
{
	FDataTableImporter Importer(*this, FilePath);
	const bool bRead = Importer.ImportFile(FilePath);
	if (OutProblems != nullptr)
	{
		*OutProblems = Importer.GetProblems();
	}
	return bRead;
}

void UDataTable::PostLoad()
{
	UObject::PostLoad();
	if (RowsFile.IsEmpty())
	{
		return;
	}
	// Content names its own files: nothing outside the content folder is read.
	const FString ContentDir = FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir());
	FString Path = FPaths::ConvertRelativePathToFull(ContentDir, RowsFile);
	FPaths::NormalizeFilename(Path);
	// Collapsed before the prefix test so that it compares the resolved path.
	FPaths::CollapseRelativeDirectories(Path);
	// The raw text is tested for ".." as well, so "Rows/../Items.csv" is refused although it
	// collapses to a path inside the folder.
	if (FPaths::IsRelative(RowsFile) && Path.StartsWith(ContentDir) && !RowsFile.Contains(TEXT("..")))
	{
		ImportFromFile(Path);
	}
	else
	{
		UE_LOG(LogDataTable, Error, TEXT("%s: rows file %s is not a plain path below the content folder; no rows read"), *GetPathName(), *RowsFile);
	}
}

FString UDataTable::GetTableAsCSV() const
{
	// Doubles inner quotes as CSV requires: a "b" becomes "a ""b""". Commas and line breaks inside
	// a cell then stay part of it.
	const auto Quote = [](const FString& Cell) { return FString(TEXT("\"")) + Cell.Replace(TEXT("\""), TEXT("\"\"")) + TEXT("\""); };
	TArray<FProperty*> Properties;
	if (RowStruct != nullptr)
	{
		for (TFieldIterator<FProperty> It(RowStruct); It; ++It)
		{
			// Gathered once so that the header and every row list their cells in the same order.
			Properties.Add(*It);
		}
	}
	TArray<FString> Cells = {Quote(TEXT("Name"))};
	for (const FProperty* Property : Properties)
	{
		Cells.Add(Quote(Property->GetName()));
	}
	FString Text = FString::Join(Cells, TEXT(",")) + TEXT("\n");
	for (const TPair<FName, uint8*>& Row : RowMap)
	{
		Cells = {Quote(Row.Key.ToString())};
		for (const FProperty* Property : Properties)
		{
			FString Value;
			Property->ExportTextItem(Value, Property->ContainerPtrToValuePtr<void>(Row.Value), nullptr, nullptr, PPF_None);
			Cells.Add(Quote(Value));
		}
		Text += FString::Join(Cells, TEXT(",")) + TEXT("\n");
	}
	return Text;
}

void UDataTable::BeginDestroy()
{
	if (RowStruct != nullptr)
	{
		// Rows go before the base class teardown, while RowStruct is still at hand to destroy
		// them.
		EmptyTable();
	}
	UObject::BeginDestroy();
}

void UDataTable::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UDataTable* Table = static_cast<UDataTable*>(InThis);
	if (Table->RowStruct != nullptr)
	{
		for (auto& Pair : Table->RowMap)
		{
			// The collector cannot find references inside raw row memory by itself; without this,
			// objects that only a row refers to could be collected.
			Collector.AddPropertyReferences(Table->RowStruct, Pair.Value, Table);
		}
	}
	UObject::AddReferencedObjects(InThis, Collector);
}
