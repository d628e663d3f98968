/*
 * Checks how level notes are kept as text: a header line for each map, followed by one
 * tab-indented line for each note. The first tests work on arrays of lines and single records,
 * without a world or a file. The last one places note actors in a real world and saves them
 * through a notes file in a temporary folder. The helpers build their expected lines with
 * MakeNoteLine, so the exact format is pinned separately by the literal strings in the escape and
 * save tests.
 */
#include <gtest/gtest.h>

#include "Engine/World.h"
#include "Game/Debug/LevelNote.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformTime.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"

namespace
{
// Notes differ in time only by their day, at 09:30 in November 2026, so the day alone decides
// their order.
ALevelNote::FRecord Note(int32 Day, const TCHAR* Content, const TCHAR* Author = TEXT("Ines"), const TCHAR* Department = TEXT("Design"))
{
	return {FDateTime(2026, 11, Day, 9, 30), Department, Author, Content};
}

// Builds one map's block: its header, then a note for each day in the order given, without
// sorting.
TArray<FString> Section(const TCHAR* Map, std::initializer_list<int32> Days)
{
	TArray<FString> Lines = {Map};
	for (int32 Day : Days)
	{
		Lines.Add(ALevelNote::MakeNoteLine(Note(Day, TEXT("n"))));
	}
	return Lines;
}

TArray<FString> Join(std::initializer_list<TArray<FString>> Parts)
{
	TArray<FString> Lines;
	for (const TArray<FString>& Part : Parts)
	{
		Lines.Append(Part);
	}
	return Lines;
}

// A project folder of its own, so that the notes file above it is the test's.
class LevelNoteWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		SavedProjectDir = FPaths::ProjectDir();
		// The notes file lies above the project folder, so the project gets a folder inside Root
		// and the file falls within Root too. The cycle count makes it unlikely that two runs
		// share a folder.
		Root = FPaths::ProjectSavedDir() + TEXT("LevelNotes") + FString::FromInt(static_cast<int32>(FPlatformTime::Cycles() % 1000000)) + TEXT("/");
		FPaths::SetProjectDir(Root + TEXT("Project/"));
		// The world's name becomes the header its notes are saved under, which is why the save
		// test expects a "Beta" section.
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("Beta"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
	}

	virtual void TearDown() override
	{
		// The world and its actors go while the test's project folder is still set; the old folder
		// is restored next, and Root is then deleted with all it holds.
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
		FPaths::SetProjectDir(SavedProjectDir);
		IFileManager::Get().DeleteDirectory(*Root, false, true);
	}

	void Place(const ALevelNote::FRecord& Record)
	{
		// SetNote takes the content first and the date last, the reverse of the record's field
		// order. The actor stays in the world, where the save finds it.
		World->SpawnActor<ALevelNote>()->SetNote(Record.Content, Record.Author, Record.DepartmentName, Record.CreationDateTime);
	}

	// A file that cannot be read gives an empty string, not a failure.
	FString ReadFile() const
	{
		FString Text;
		FFileHelper::LoadFileToString(Text, *ALevelNote::GetLevelNotesPath());
		return Text;
	}

	FString SavedProjectDir;
	FString Root;
	UWorld* World = nullptr;
};
}

// The section's place among the ordinal headers: inserted, replaced, removed, or nothing at all.
TEST(LevelNotes, SectionsAreInsertedReplacedAndRemovedInHeaderOrder)
{
	const TArray<ALevelNote::FRecord> Two = {Note(2, TEXT("b")), Note(3, TEXT("c"))};
	const TArray<FString> TwoLines = {ALevelNote::MakeNoteLine(Two[0]), ALevelNote::MakeNoteLine(Two[1])};
	struct FCase
	{
		const TCHAR* What;
		TArray<FString> Before;
		const TCHAR* Map;
		bool bNotes;
		TArray<FString> After;
	};
	// Headers are compared by character code, so "beta" comes after "Gamma" ('b' is 98, 'G' is 71)
	// although the alphabet would put it first. A section reaches to the next header: replacing
	// Beta removes its three old notes and leaves Gamma's alone.
	const FCase Cases[] = {
		{TEXT("an empty file"), {}, TEXT("Beta"), true, Join({{TEXT("Beta")}, TwoLines})},
		{TEXT("between Alpha and Gamma"), Join({Section(TEXT("Alpha"), {1}), Section(TEXT("Gamma"), {1})}), TEXT("Beta"), true,
			Join({Section(TEXT("Alpha"), {1}), {TEXT("Beta")}, TwoLines, Section(TEXT("Gamma"), {1})})},
		{TEXT("replaced, the next map untouched"), Join({Section(TEXT("Beta"), {7, 8, 9}), Section(TEXT("Gamma"), {4})}), TEXT("Beta"), true,
			Join({{TEXT("Beta")}, TwoLines, Section(TEXT("Gamma"), {4})})},
		{TEXT("removed without notes"), Join({Section(TEXT("Alpha"), {1}), Section(TEXT("Beta"), {7}), Section(TEXT("Gamma"), {4})}), TEXT("Beta"), false,
			Join({Section(TEXT("Alpha"), {1}), Section(TEXT("Gamma"), {4})})},
		{TEXT("no notes and no section"), Join({Section(TEXT("Alpha"), {1}), Section(TEXT("Gamma"), {4})}), TEXT("Beta"), false,
			Join({Section(TEXT("Alpha"), {1}), Section(TEXT("Gamma"), {4})})},
		{TEXT("lower case sorts after upper case"), Join({Section(TEXT("Gamma"), {4})}), TEXT("beta"), true,
			Join({Section(TEXT("Gamma"), {4}), {TEXT("beta")}, TwoLines})},
	};
	for (const FCase& Case : Cases)
	{
		// A copy, because UpdateMapSection edits the array in place.
		TArray<FString> Lines = Case.Before;
		// An empty list of notes is the request to remove the section, header included.
		ALevelNote::UpdateMapSection(Lines, Case.Map, Case.bNotes ? Two : TArray<ALevelNote::FRecord>());
		EXPECT_EQ(Lines, Case.After) << Case.What;
	}
}

TEST(LevelNotes, FieldsAreEscapedAndReadBack)
{
	const ALevelNote::FRecord Tricky = {FDateTime(2026, 11, 2, 9, 30, 0, 250), TEXT("Art\\Sound"), TEXT("Ines"), TEXT("two\tcolumns\r\nand a \\t")};
	const FString Line = ALevelNote::MakeNoteLine(Tricky);
	// Tabs separate the fields and newlines the notes, so both are written as escapes. The
	// backslash is doubled as well, which keeps a typed "\t" in the text distinct from a real tab
	// when it is read back.
	EXPECT_EQ(Line, FString(TEXT("\t2026-11-02T09:30:00.250Z\tArt\\\\Sound\tInes\ttwo\\tcolumns\\r\\nand a \\\\t")));
	ALevelNote::FRecord Read;
	ASSERT_TRUE(ALevelNote::ParseNoteLine(Line, Read));
	EXPECT_EQ(Read.CreationDateTime, Tricky.CreationDateTime);
	EXPECT_EQ(Read.DepartmentName, Tricky.DepartmentName);
	EXPECT_EQ(Read.Content, Tricky.Content);
	// In turn a header without the leading tab, a date that does not parse, a line one field
	// short, and an empty line.
	for (const TCHAR* NotANote : {TEXT("Beta"), TEXT("\tyesterday\ta\tb\tc"), TEXT("\t2026-11-02T09:30:00.000Z\ta\tb"), TEXT("")})
	{
		EXPECT_FALSE(ALevelNote::ParseNoteLine(NotANote, Read)) << NotANote;
	}
}

// The world's notes, oldest first, into the existing file; a second save changes nothing, and a
// missing file is not made.
TEST_F(LevelNoteWorldTest, SavesTheWorldsNotesOldestFirst)
{
	// Placed newest first, so the order in the file must come from the save and not from the order
	// of spawning.
	Place(Note(5, TEXT("newer"), TEXT("Tomas"), TEXT("Art")));
	Place(Note(3, TEXT("older\twith a tab\nand a break")));
	ALevelNote::SaveLevelNoteActorsForWorld(World);
	EXPECT_FALSE(IFileManager::Get().FileExists(*ALevelNote::GetLevelNotesPath())) << "a missing file is not made";

	// The file now exists with sections on both sides of Beta's place; they must come through the
	// save unchanged.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("Alpha\n\t2026-01-01T00:00:00.000Z\ta\tb\tc\nGamma\n"), *ALevelNote::GetLevelNotesPath()));
	ALevelNote::SaveLevelNoteActorsForWorld(World);
	const FString First = ReadFile();
	EXPECT_EQ(First, FString(TEXT("Alpha\n\t2026-01-01T00:00:00.000Z\ta\tb\tc\nBeta\n\t2026-11-03T09:30:00.000Z\tDesign\tInes\tolder\\twith a tab\\nand a break\n"
									"\t2026-11-05T09:30:00.000Z\tArt\tTomas\tnewer\nGamma\n")));
	// Saving again must replace the Beta section with an equal one, not add a second.
	ALevelNote::SaveLevelNoteActorsForWorld(World);
	EXPECT_EQ(ReadFile(), First);
}
