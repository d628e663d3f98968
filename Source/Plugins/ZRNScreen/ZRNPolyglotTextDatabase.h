#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZRNPolyglotTextDatabase.generated.h"

/*
 * Texts in every culture, by namespace and key, read from the content's "RawData/TextDatabase.json":
 *   { "<Namespace>": { "<Key>": { "<culture>": "<text>", ... }, ... }, ... }
 * The file is read on the first question. A file that is missing, too large or not of that shape
 * gives no texts (and one warning); an entry that is not a string is skipped.
 */
UCLASS(Blueprintable)
class ZRNSCREEN_API UZRNPolyglotTextDatabase : public UObject
{
	GENERATED_BODY()

public:
	// Bounds of what is taken from the file.
	static constexpr int64 MaxFileBytes = 1 << 20;
	static constexpr int32 MaxTextLength = 4096;

	// The texts of the key by culture name; empty when the database has none.
	TMap<FString, FString> GetTextMap(const FString& Namespace, const FString& Key) const;

	// Reads the texts from a JSON document of the file's shape instead of the file; false (and
	// no texts) when it is not one.
	bool LoadFromString(const FString& Json);

	// The file's path under the content directory.
	static FString GetDefaultFilePath();

private:
	void LoadDefaultFile() const;
	bool ParseTexts(const FString& Json) const;

	mutable bool bLoaded = false;
	// Namespace, then key, then culture.
	mutable TMap<FString, TMap<FString, TMap<FString, FString>>> Texts;
};
