#include "Game/Debug/LevelNote.h"

#include <cstddef>
#include <cstdint>

/*
 * The level-notes file as the notes save reads it: the bytes are the file's lines. A note line
 * read back and written again must read back the same; a map's section is put in and taken out
 * again whatever the file holds (headers out of order, stray note lines).
 */
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text(static_cast<int32>(Size), reinterpret_cast<const TCHAR*>(Data));
	TArray<FString> Lines;
	Text.ParseIntoArrayLines(Lines, false);
	for (const FString& Line : Lines)
	{
		ALevelNote::FRecord Note;
		if (ALevelNote::ParseNoteLine(Line, Note))
		{
			ALevelNote::FRecord Again;
			if (!ALevelNote::ParseNoteLine(ALevelNote::MakeNoteLine(Note), Again) || Again.Content != Note.Content || Again.Author != Note.Author
				|| Again.DepartmentName != Note.DepartmentName || !(Again.CreationDateTime == Note.CreationDateTime))
			{
				__builtin_trap();
			}
		}
	}
	const FString Map = TEXT("FuzzMap_Zz");
	ALevelNote::UpdateMapSection(Lines, Map, {{FDateTime(2026, 1, 1), TEXT("d"), TEXT("a"), TEXT("c")}});
	ALevelNote::UpdateMapSection(Lines, Map, {});
	return 0;
}
