#pragma once

#include "CoreTypes.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Internationalization/StringTableCore.h"
#include "UObject/NameTypes.h"

// The process's string tables by id. Game thread only.
class CORE_API FStringTableRegistry
{
public:
	static FStringTableRegistry& Get();

	void RegisterStringTable(FName InTableId, FStringTableRef InTable);
	void UnregisterStringTable(FName InTableId);
	FStringTableConstPtr FindStringTable(FName InTableId) const;

	// Registers table InTableId from the CSV file InFilePath, relative to InRootPath. A missing or
	// unreadable file registers an empty table and logs a warning.
	void Internal_LocTableFromFile(FName InTableId, const FString& InNamespace, const FString& InFilePath, const FString& InRootPath);

private:
	TMap<FName, FStringTableRef> Tables;
};
