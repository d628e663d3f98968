/*
 * Keeps subtitle lines in one process-wide map, where setting the same recording and language
 * again replaces the earlier data.
 */
#include "SubtitlesDatabase.h"

namespace
{
TMap<FString, FSubtitleLanguageData>& Database()
{
	static TMap<FString, FSubtitleLanguageData> Entries;
	return Entries;
}

// Recording names compare as names (ignoring case); language codes as written.
FString MakeKey(FName LocalizationName, const FString& LanguageCode)
{
	// Recording "Intro" in "en" gives "intro|en".
	return LocalizationName.ToString().ToLower() + TEXT("|") + LanguageCode;
}
}

const FSubtitleLanguageData* FSubtitlesDatabase::GetCurrentLanguageData(FName LocalizationName, const FString& LanguageCode)
{
	if (LocalizationName.IsNone())
	{
		return nullptr;
	}
	// The pointer refers into the map, so it holds only until the next SetLanguageData or Clear.
	return Database().Find(MakeKey(LocalizationName, LanguageCode));
}

void FSubtitlesDatabase::SetLanguageData(FName LocalizationName, const FString& LanguageCode, const FSubtitleLanguageData& Data)
{
	Database().Add(MakeKey(LocalizationName, LanguageCode), Data);
}

void FSubtitlesDatabase::Clear()
{
	Database().Empty();
}
