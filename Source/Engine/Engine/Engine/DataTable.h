#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "DataTable.generated.h"

DECLARE_LOG_CATEGORY_EXTERN(LogDataTable, Log, All);

// The base of every data-table row struct.
USTRUCT(BlueprintInternalUseOnly)
struct ENGINE_API FTableRowBase
{
	GENERATED_BODY()

	virtual ~FTableRowBase() = default;
};

// A table of rows of one struct type (RowStruct), keyed by row name, in the order the rows were
// added (a file's order). Typed reads check the row type: asking with another struct yields
// nothing and logs an error naming the caller's context text.
//
// Rows come from our own CSV or JSON files (CreateTableFromCSVString, CreateTableFromJSONString,
// ImportFromFile): each column (or JSON field) names a reflected property of RowStruct and its
// text is read with the property's text import. CSV: a header row whose first cell heads the
// row names and whose other cells name properties, then one row per line. JSON: an array of
// objects, each with "Name" and one field per property. A malformed file, an unknown column or
// an unreadable value logs one error naming the file and the row; that row (or column) is left
// out and the rest is kept. A repeated row name keeps the first row.
UCLASS(BlueprintType)
class ENGINE_API UDataTable : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(VisibleAnywhere, Category = "DataTable")
	UScriptStruct* RowStruct = nullptr;

	// A table kept as a content asset names the CSV or JSON file of its rows, below the content
	// folder; the rows are read from it when the asset loads.
	UPROPERTY(EditAnywhere, Category = "DataTable")
	FString RowsFile;

	const UScriptStruct* GetRowStruct() const { return RowStruct; }
	const TMap<FName, uint8*>& GetRowMap() const { return RowMap; }
	TArray<FName> GetRowNames() const;
	int32 GetNumRows() const { return RowMap.Num(); }

	template <class T>
	T* FindRow(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing = true) const
	{
		if (!CheckRowType(T::StaticStruct(), ContextString))
		{
			return nullptr;
		}
		return reinterpret_cast<T*>(FindRowUnchecked(RowName, ContextString, bWarnIfRowMissing));
	}

	template <class T>
	void GetAllRows(const TCHAR* ContextString, TArray<T*>& OutRowArray) const
	{
		if (!CheckRowType(T::StaticStruct(), ContextString))
		{
			return;
		}
		for (const auto& Pair : RowMap)
		{
			OutRowArray.Add(reinterpret_cast<T*>(Pair.Value));
		}
	}

	// The row's memory, without a type check; null for a missing row.
	uint8* FindRowUnchecked(FName RowName, const TCHAR* ContextString = TEXT(""), bool bWarnIfRowMissing = false) const;

	// Copies the row in (replacing a row of that name). RowData must be of RowStruct's type.
	void AddRow(FName RowName, const FTableRowBase& RowData);
	void RemoveRow(FName RowName);
	void EmptyTable();

	// Imports rows into the (emptied) table; returns the problems found, one text each.
	TArray<FString> CreateTableFromCSVString(const FString& InString, const FString& SourceName = TEXT("CSV"));
	TArray<FString> CreateTableFromJSONString(const FString& InString, const FString& SourceName = TEXT("JSON"));
	// Reads a ".csv" or ".json" file (a path relative to the content directory, or absolute);
	// false when it cannot be read or is malformed as a whole.
	bool ImportFromFile(const FString& FilePath, TArray<FString>* OutProblems = nullptr);

	// The rows as CSV that CreateTableFromCSVString reads back: a header of "Name" and the row
	// struct's properties, then one line per row, every cell quoted.
	FString GetTableAsCSV() const;

	virtual void PostLoad() override;
	virtual void BeginDestroy() override;
	// The rows' object references keep their objects alive.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// Called by the importer: the row's memory, made from RowStruct's defaults, now owned by the
	// table. False (and nothing kept) when the name is taken.
	bool AddImportedRow(FName RowName, uint8* RowData);
	uint8* AllocateRow() const;
	void FreeRow(uint8* RowData) const;

private:
	bool CheckRowType(const UScriptStruct* Requested, const TCHAR* ContextString) const;

	TMap<FName, uint8*> RowMap;
};

// A row of a table named by the table and the row's name.
USTRUCT(BlueprintType)
struct ENGINE_API FDataTableRowHandle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "DataTableRowHandle")
	const UDataTable* DataTable = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "DataTableRowHandle")
	FName RowName;

	bool IsNull() const { return DataTable == nullptr || RowName.IsNone(); }

	// The row when the table holds one of that name and of type T; else null (an error is
	// logged for another row type, as for FindRow).
	template <class T>
	T* GetRow(const TCHAR* ContextString) const
	{
		return DataTable != nullptr ? DataTable->FindRow<T>(RowName, ContextString, false) : nullptr;
	}
};
