#pragma once

#include "CoreMinimal.h"

// One subtitle line of a localised recording: its times within the recording's audio (seconds),
// its text and its speaker as shown and as written.
struct ZRNSCREEN_API FSubtitleLine
{
	float StartTime = 0.f;
	float EndTime = 0.f;
	FText Text;
	FText LocSpeaker;
	FString RawSpeaker;
};

// The subtitle lines of one recording in one language.
struct ZRNSCREEN_API FSubtitleLanguageData
{
	TArray<FSubtitleLine> Lines;
};

// The subtitles of the game's recordings, by recording name and language code. The subtitle
// files are content this system does not ship; tests (and tools) fill the database by hand.
// Game thread only.
class ZRNSCREEN_API FSubtitlesDatabase
{
public:
	// The lines of the recording in the language, or null when the database has none.
	static const FSubtitleLanguageData* GetCurrentLanguageData(FName LocalizationName, const FString& LanguageCode);

	static void SetLanguageData(FName LocalizationName, const FString& LanguageCode, const FSubtitleLanguageData& Data);
	static void Clear();
};
