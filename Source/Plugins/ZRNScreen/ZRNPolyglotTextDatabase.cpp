/*
 * Loads a JSON text database once and answers lookups from memory. GetTextMap triggers
 * LoadDefaultFile, which checks the file's size, reads it and hands it to ParseTexts;
 * LoadFromString goes to ParseTexts directly. Both routes set bLoaded, so texts given by string
 * are not replaced by the file on a later lookup. Loading happens inside const methods, which is
 * why bLoaded and Texts are mutable.
 */
#include "ZRNPolyglotTextDatabase.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

DEFINE_LOG_CATEGORY_STATIC(LogZRNTextDatabase, Log, All);

namespace
{
	// The culture-to-text object of one key; entries that are not bounded strings are skipped.
	TMap<FString, FString> ReadCultures(const FJsonObject& Cultures)
	{
		TMap<FString, FString> Result;
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Entry : Cultures.Values)
		{
			FString Text;
			// The limit is inclusive: a text of 4096 characters is kept, one of 4097 is dropped
			// whole rather than cut.
			if (Entry.Value.IsValid() && Entry.Value->TryGetString(Text) && Text.Len() <= UZRNPolyglotTextDatabase::MaxTextLength)
			{
				Result.Add(Entry.Key, MoveTemp(Text));
			}
		}
		return Result;
	}
}

FString UZRNPolyglotTextDatabase::GetDefaultFilePath()
{
	return FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData"), TEXT("TextDatabase.json"));
}

TMap<FString, FString> UZRNPolyglotTextDatabase::GetTextMap(const FString& Namespace, const FString& Key) const
{
	LoadDefaultFile();
	const TMap<FString, TMap<FString, FString>>* Keys = Texts.Find(Namespace);
	const TMap<FString, FString>* Cultures = Keys != nullptr ? Keys->Find(Key) : nullptr;
	// Returns a copy, so the caller's map outlives a later reload of Texts.
	return Cultures != nullptr ? *Cultures : TMap<FString, FString>();
}

bool UZRNPolyglotTextDatabase::LoadFromString(const FString& Json)
{
	return ParseTexts(Json);
}

bool UZRNPolyglotTextDatabase::ParseTexts(const FString& Json) const
{
	bLoaded = true;
	// Cleared before parsing, so a document that fails to parse also discards the texts loaded
	// earlier.
	Texts.Reset();
	TSharedPtr<FJsonObject> Root;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Json), Root) || !Root.IsValid())
	{
		return false;
	}
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Namespace : Root->Values)
	{
		const TSharedPtr<FJsonObject>* Keys = nullptr;
		if (!Namespace.Value.IsValid() || !Namespace.Value->TryGetObject(Keys))
		{
			// A namespace that is not an object is passed over without failing the rest of the
			// document.
			continue;
		}
		TMap<FString, TMap<FString, FString>>& Entries = Texts.FindOrAdd(Namespace.Key);
		for (const TPair<FString, TSharedPtr<FJsonValue>>& Key : (*Keys)->Values)
		{
			const TSharedPtr<FJsonObject>* Cultures = nullptr;
			if (Key.Value.IsValid() && Key.Value->TryGetObject(Cultures))
			{
				Entries.Add(Key.Key, ReadCultures(**Cultures));
			}
		}
	}
	return true;
}

void UZRNPolyglotTextDatabase::LoadDefaultFile() const
{
	if (bLoaded)
	{
		return;
	}
	// Set before reading, so a missing or oversized file is tried and warned about once, not on
	// every lookup.
	bLoaded = true;
	const FString Path = GetDefaultFilePath();
	const int64 Size = IFileManager::Get().FileSize(*Path);
	FString Json;
	// FileSize gives a negative number for a missing file; the size is tested first so that an
	// oversized file is never read into memory.
	if (Size < 0 || Size > MaxFileBytes || !FFileHelper::LoadFileToString(Json, *Path))
	{
		UE_LOG(LogZRNTextDatabase, Warning, TEXT("Text database %s: missing or larger than %lld bytes; no texts"), *Path, MaxFileBytes);
		return;
	}
	if (!ParseTexts(Json))
	{
		UE_LOG(LogZRNTextDatabase, Warning, TEXT("Text database %s: not a JSON object of namespaces; no texts"), *Path);
	}
}
