/*
 * Collects the notes placed in a world and merges them into a text file shared by all maps. Saving
 * loads the whole file as lines, lets UpdateMapSection change this map's section in memory, and
 * writes everything back. The code tells lines apart by one rule: a leading tab means a note,
 * anything else a header. MakeNoteLine and ParseNoteLine mirror each other and must change
 * together.
 */
#include "Game/Debug/LevelNote.h"

#include "Engine/World.h"
#include "EngineUtils.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY_STATIC(LevelNotes, Log, All);

namespace
{
// A notes file larger than this is no notes file: it is left alone.
constexpr int64 MaxNotesFileBytes = 64 * 1024 * 1024;

FString Escape(const FString& Field)
{
	FString Out;
	Out.Reserve(Field.Len());
	for (const TCHAR C : Field)
	{
		switch (C)
		{
		// The backslash needs escaping too, or a backslash and a "t" typed by a designer would be
		// read back as a tab.
		case '\\': Out += TEXT("\\\\"); break;
		case '\t': Out += TEXT("\\t"); break;
		case '\r': Out += TEXT("\\r"); break;
		case '\n': Out += TEXT("\\n"); break;
		default: Out.AppendChar(C); break;
		}
	}
	return Out;
}

FString Unescape(const FString& Field)
{
	FString Out;
	Out.Reserve(Field.Len());
	for (int32 Index = 0; Index < Field.Len(); ++Index)
	{
		const TCHAR C = Field[Index];
		// A backslash at the very end has no partner and is kept as it is.
		if (C != '\\' || Index + 1 == Field.Len())
		{
			Out.AppendChar(C);
			continue;
		}
		const TCHAR Next = Field[++Index];
		// Any other character after a backslash stands for itself, which is also how a doubled
		// backslash becomes one.
		Out.AppendChar(Next == 't' ? '\t' : Next == 'r' ? '\r' : Next == 'n' ? '\n' : Next);
	}
	return Out;
}

bool IsNoteLine(const FString& Line)
{
	return Line.Len() > 0 && Line[0] == '\t';
}
}

void ALevelNote::SetNote(const FString& InContent, const FString& InAuthor, const FString& InDepartment, const FDateTime& InCreation)
{
	Content = InContent;
	Author = InAuthor;
	DepartmentName = InDepartment;
	CreationDateTime = InCreation;
}

FString ALevelNote::GetLevelNotesPath()
{
	return FPaths::ProjectDir() + TEXT("../") + TEXT("Data/LevelNotes.txt");
}

FString ALevelNote::MakeNoteLine(const FRecord& Note)
{
	return FString::Printf(TEXT("\t%s\t%s\t%s\t%s"), *Note.CreationDateTime.ToIso8601(), *Escape(Note.DepartmentName), *Escape(Note.Author), *Escape(Note.Content));
}

bool ALevelNote::ParseNoteLine(const FString& Line, FRecord& OutNote)
{
	if (!IsNoteLine(Line))
	{
		return false;
	}
	TArray<FString> Fields;
	// The leading tab is cut off first, or it would yield an extra empty field. Passing false
	// keeps empty fields, so a note without a department still has four.
	Line.RightChop(1).ParseIntoArray(Fields, TEXT("\t"), false);
	FDateTime Creation;
	if (Fields.Num() != 4 || !FDateTime::ParseIso8601(*Fields[0], Creation))
	{
		return false;
	}
	OutNote = {Creation, Unescape(Fields[1]), Unescape(Fields[2]), Unescape(Fields[3])};
	return true;
}

// Headers stand in ordinal order: the map's section is found, or its place is, in one pass.
void ALevelNote::UpdateMapSection(TArray<FString>& Lines, const FString& MapName, const TArray<FRecord>& Notes)
{
	TArray<FString> NoteLines;
	for (const FRecord& Note : Notes)
	{
		NoteLines.Add(MakeNoteLine(Note));
	}
	for (int32 Index = 0; Index <= Lines.Num(); ++Index)
	{
		// The first header that sorts after MapName, or the end of the file, is the place for a
		// new section. With headers A and C, map B goes in at C's index, behind A's notes.
		if (Index == Lines.Num() || (!IsNoteLine(Lines[Index]) && Lines[Index].Compare(MapName, ESearchCase::CaseSensitive) > 0))
		{
			if (NoteLines.Num() > 0)
			{
				Lines.Insert(MapName, Index);
				Lines.Insert(NoteLines, Index + 1);
			}
			return;
		}
		if (IsNoteLine(Lines[Index]) || !Lines[Index].Equals(MapName, ESearchCase::CaseSensitive))
		{
			continue;
		}
		int32 End = Index + 1;
		while (End < Lines.Num() && IsNoteLine(Lines[End]))
		{
			++End;
		}
		// Removes just the old notes: with the header at 3 and notes at 4 to 6, End is 7 and three
		// lines go.
		Lines.RemoveAt(Index + 1, End - Index - 1);
		if (NoteLines.Num() > 0)
		{
			Lines.Insert(NoteLines, Index + 1);
		}
		else
		{
			// A section without notes loses its header as well.
			Lines.RemoveAt(Index);
		}
		return;
	}
}

void ALevelNote::SaveLevelNoteActorsForWorld(UWorld* World)
{
	if (World == nullptr)
	{
		return;
	}
	TArray<FRecord> Notes;
	for (TActorIterator<ALevelNote> It(World); It; ++It)
	{
		Notes.Add({It->CreationDateTime, It->DepartmentName, It->Author, It->Content});
	}
	// Stable, so notes with equal times keep the order in which the iterator met them.
	Notes.StableSort([](const FRecord& A, const FRecord& B) { return A.CreationDateTime < B.CreationDateTime; });
	const FString Path = GetLevelNotesPath();
	const int64 Size = IFileManager::Get().FileSize(*Path);
	TArray<FString> Lines;
	// FileSize is negative for a missing file. Returning here matters, as saving without the
	// loaded lines would wipe the other maps' sections.
	if (Size < 0 || Size > MaxNotesFileBytes || !FFileHelper::LoadFileToStringArray(Lines, *Path))
	{
		UE_LOG(LevelNotes, Warning, TEXT("%s is missing, unreadable or larger than %lld bytes: the notes of %s are not saved"), *Path,
			static_cast<long long>(MaxNotesFileBytes), *World->GetName());
		return;
	}
	UpdateMapSection(Lines, World->GetName(), Notes);
	if (!FFileHelper::SaveStringArrayToFile(Lines, *Path))
	{
		UE_LOG(LevelNotes, Warning, TEXT("%s could not be written: the notes of %s are not saved"), *Path, *World->GetName());
		return;
	}
	UE_LOG(LevelNotes, Log, TEXT("%s: %d notes of %s saved"), *Path, Notes.Num(), *World->GetName());
}
