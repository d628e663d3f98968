#pragma once

#include "CoreTypes.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"

// A table of localisable strings: keys to source strings under one namespace.
class CORE_API FStringTable
{
public:
	const FString& GetNamespace() const { return Namespace; }
	void SetNamespace(const FString& InNamespace) { Namespace = InNamespace; }

	void SetSourceString(const FString& Key, const FString& SourceString);
	bool GetSourceString(const FString& Key, FString& OutSourceString) const;
	int32 Num() const { return Entries.Num(); }
	void ClearSourceStrings() { Entries.Empty(); }

	// Reads a CSV whose header row names the columns "Key" and "SourceString" (any order,
	// further columns ignored). Rows without a key are skipped. False when the text has no such
	// header; the table is left empty then.
	bool ImportStrings(const FString& CsvText);

private:
	FString Namespace;
	TMap<FString, FString> Entries;
};

using FStringTableRef = TSharedRef<FStringTable, ESPMode::ThreadSafe>;
using FStringTablePtr = TSharedPtr<FStringTable, ESPMode::ThreadSafe>;
using FStringTableConstPtr = TSharedPtr<const FStringTable, ESPMode::ThreadSafe>;
