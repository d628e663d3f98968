/*
 * Maps ids to shared string tables and loads tables from CSV files into that map. Registering an
 * id already in use replaces its table, while holders of the earlier pointer keep the old one
 * alive. A load ends in registration even when it failed, so a later look-up finds a table,
 * perhaps an empty one.
 */
#include "Internationalization/StringTableRegistry.h"

#include "Logging/LogMacros.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY_STATIC(LogStringTable, Log, All);

FStringTableRegistry& FStringTableRegistry::Get()
{
	static FStringTableRegistry Registry;
	return Registry;
}

void FStringTableRegistry::RegisterStringTable(FName InTableId, FStringTableRef InTable)
{
	Tables.Add(InTableId, InTable);
}

void FStringTableRegistry::UnregisterStringTable(FName InTableId)
{
	Tables.Remove(InTableId);
}

FStringTableConstPtr FStringTableRegistry::FindStringTable(FName InTableId) const
{
	const FStringTableRef* Found = Tables.Find(InTableId);
	// Shares the registered table, so the caller cannot edit it but sees later edits made through
	// the registered reference.
	return Found ? FStringTableConstPtr(*Found) : FStringTableConstPtr();
}

void FStringTableRegistry::Internal_LocTableFromFile(FName InTableId, const FString& InNamespace, const FString& InFilePath, const FString& InRootPath)
{
	FStringTableRef Table = MakeShared<FStringTable, ESPMode::ThreadSafe>();
	Table->SetNamespace(InNamespace);
	const FString FullPath = FPaths::Combine(InRootPath, InFilePath);
	FString CsvText;
	if (!FFileHelper::LoadFileToString(CsvText, *FullPath))
	{
		UE_LOG(LogStringTable, Warning, TEXT("String table \"%s\": cannot read \"%s\""), *InTableId.ToString(), *FullPath);
	}
	else if (!Table->ImportStrings(CsvText))
	{
		UE_LOG(LogStringTable, Warning, TEXT("String table \"%s\": \"%s\" has no Key and SourceString columns"), *InTableId.ToString(), *FullPath);
	}
	RegisterStringTable(InTableId, Table);
}
