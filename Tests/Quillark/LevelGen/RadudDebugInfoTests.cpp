/*
 * Checks the recorder that follows a level generation and the views made from it. Some tests call
 * the recorder's Begin and End methods by hand, in the nested order a generator would, and compare
 * the raw bytes, the event lines and the summary of tries. Another runs a real recipe several
 * times with one seed to show that recording, replaying and capturing leave the map unchanged. The
 * rest cover the CSV export of the room catalogue, down to reading it back with Python, and the
 * defaults of the overlay's console variables.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/Radud/RadudDebugCaptureInfo.h"
#include "Game/LevelGen/Radud/RadudDebugConsoleVariables.h"
#include "Game/LevelGen/Radud/RadudDebugInfo.h"
#include "HAL/IConsoleManager.h"
#include "LevelGenTestRooms.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "RadudTestRecipe.h"
#include "UObject/Package.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace
{
	// Makes a map whose rooms are default entries without a description; the recorder tests need
	// just their number.
	ULevelGenMap* RecorderMapWithRooms(int32 Count)
	{
		ULevelGenMap* Map = NewObject<ULevelGenMap>(GetTransientPackage());
		Map->Rooms.AddDefaulted(Count);
		return Map;
	}

	// The expected form of one described event. Position and EndPosition are byte offsets into the
	// event data, the end being one past the event's last byte, and Try is -1 outside any retry
	// point.
	struct FRecordedEventLine
	{
		int32 Position;
		const TCHAR* Label;
		int32 Depth;
		int32 Try;
		int32 EndPosition;
	};
}

// One recorded generation, event by event: codes, results and end positions patched in when
// the step ends, names by index into the name table, colours as B, G, R, A.
TEST(RadudDebugInfo, RecordsAGenerationAsAStreamOfEvents)
{
	URadudDebugInfo* Info = NewObject<URadudDebugInfo>(GetTransientPackage());
	ULevelGenMap* Map = RecorderMapWithRooms(0);
	// Called before BeginGeneration on purpose: it must answer false and leave the stream empty.
	EXPECT_FALSE(Info->BeginFindRooms(Map));
	EXPECT_EQ(Info->GetEventData().Num(), 0) << "nothing is recorded before a generation starts";

	Info->BeginGeneration(7);
	Info->BeginPhase(1);
	Info->RetryPointStart(Map, TEXT("Layout"), FColor(1, 2, 3, 4), 5);
	Info->RetryPointNext();
	EXPECT_FALSE(Info->BeginAddRoomConnected(Map, FColor(10, 20, 30, 40)));
	// Result 4 is a failed overlap test; it is written into the event that the Begin call opened.
	Info->EndAddRoomConnected(4);
	Info->BeginAssignMapLocators(Map, TEXT("Enemy"), ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	Info->EndOperation();
	Info->BeginRemoveMapLocators(Map, TEXT("Layout"));
	Info->EndOperation();
	Info->RetryPointEnd(Map, true);
	Info->EndPhase(Map, true, false);
	Info->EndGeneration(Map);

	const uint8 Method = (uint8)ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Numbers take four bytes, lowest first. The phase event fills bytes 0 to 8 and the retry
	// event 9 to 26, so the first try starts at 27 and the connected room at 28. The retry's end,
	// 46, is the offset just after its closing code 9, and the phase's end, 49, the one just after
	// code 12. Both are unknown when the event is opened and are filled in later.
	const TArray<uint8> Want = {
		10, 49, 0, 0, 0, 1, 0, 0, 0,                  // phase 1, ends at 49
		7, 1, 46, 0, 0, 0, 0, 0, 0, 0, 3, 2, 1, 4, 5, 0, 0, 0, // retry: success, ends at 46, name 0, colour, extra
		8,                                             // next try
		1, 4, 30, 20, 10, 40,                          // connected room: overlap, its colour
		5, 1, 0, 0, 0, Method,                         // assign: name 1, collision method
		6, 0, 0, 0, 0,                                 // remove: name 0 again
		9,                                             // retry end
		11, 0,                                         // phase ended in failure mode
		12,                                            // phase end
		13,                                            // final map
	};
	EXPECT_EQ(Info->GetEventData(), Want);
	EXPECT_EQ(Info->GetPosition(), Want.Num());
	EXPECT_EQ(Info->GetRecordMode(), ERadudDebugRecordMode::Finished);
	EXPECT_EQ(Info->GetRandomSeed(), 7);
	EXPECT_EQ(Info->FinalMap, Map);

	// Codes 8, 9, 12 and 13 mark structure and get no line of their own, which leaves six lines.
	// An event without steps inside ends where its bytes end: the connected room at 28 takes 6
	// bytes and ends at 34.
	const FRecordedEventLine Lines[] = {
		{0, TEXT("Phase 1"), 0, -1, 49},
		{9, TEXT("Retry point (SUCCESS!) 'Layout' Added 0 rooms (Last: )"), 1, -1, 46},
		{28, TEXT("Add Room Connected (Failed on overlap test)"), 2, 1, 34},
		{34, nullptr, 2, 1, 40},
		{40, TEXT("Remove Map Locators 'Layout'"), 2, 1, 45},
		{46, TEXT("The generation was in failure mode! (the last try failed and was not handled)"), 1, -1, 48},
	};
	const TArray<FRadudDebugEventLine> Got = Info->DescribeEvents();
	ASSERT_EQ(Got.Num(), (int32)UE_ARRAY_COUNT(Lines));
	for (int32 Index = 0; Index < Got.Num(); ++Index)
	{
		EXPECT_EQ(Got[Index].Position, Lines[Index].Position) << Index;
		// The null label stands for the assign step, whose text contains the number of the
		// collision method and so is put together here from the enum.
		EXPECT_EQ(Got[Index].Label, Lines[Index].Label ? FString(Lines[Index].Label) : FString::Printf(TEXT("Assign Map Locators 'Enemy' (Collision method: %d)"), (int32)Method)) << Index;
		EXPECT_EQ(Got[Index].Depth, Lines[Index].Depth) << Index;
		EXPECT_EQ(Got[Index].Try, Lines[Index].Try) << Index;
		EXPECT_EQ(Got[Index].EndPosition, Lines[Index].EndPosition) << Index;
	}
	EXPECT_EQ(Got[1].Color, FColor(1, 2, 3, 4));
	EXPECT_EQ(Got[2].Color, FColor(10, 20, 30, 40)) << "a connected room is listed in its own colour";
}

// Phase 1's outermost retry point with three tries, each with a retry point of its own: the
// summary is sorted by the rooms a try reached, and only the successful try says so.
TEST(RadudDebugInfo, SummarisesTopLevelTriesByTheRoomsTheyReached)
{
	// Rooms is the size the map reaches in the try, and LastResult the code of its last connected
	// room: 0 for success, 2 for room selection, 4 for overlap.
	struct FTryCase
	{
		int32 Rooms;
		int32 LastResult;
		bool bSuccess;
	};
	const FTryCase Tries[] = {{3, 4, false}, {7, 0, true}, {5, 2, false}};
	URadudDebugInfo* Info = NewObject<URadudDebugInfo>(GetTransientPackage());
	ULevelGenMap* Map = RecorderMapWithRooms(1);
	Info->BeginGeneration(1);
	Info->BeginPhase(1);
	Info->RetryPointStart(Map, TEXT("Outer"), FColor::White, 3);
	for (const FTryCase& Try : Tries)
	{
		Info->RetryPointNext();
		// Each try starts again from one room, as if the rooms of the try before had been taken
		// back.
		Map->Rooms.SetNum(1);
		Info->RetryPointStart(Map, TEXT("Grow"), FColor::White, 0);
		// The map grows after the inner retry point has started, so those rooms count as added by
		// Grow.
		Map->Rooms.SetNum(Try.Rooms);
		Info->BeginAddRoomConnected(Map, FColor::White);
		Info->EndAddRoomConnected(Try.LastResult);
		Info->RetryPointEnd(Map, Try.bSuccess);
	}
	Info->RetryPointEnd(Map, true);
	Info->EndPhase(Map, false, false);
	Info->EndGeneration(Map);

	// Sorted by rooms reached, 7, 5, 3, while the numbers keep the order in which the tries were
	// made: 2, 3, 1.
	const TArray<FString> Want = {
		TEXT("   Try #2, room count: 7, last debug name: 'Grow', last add connected result: SUCCESS! -- SUCCESS!"),
		TEXT("    \\-| Outer / Grow"),
		TEXT("   Try #3, room count: 5, last debug name: 'Grow', last add connected result: Failed on room selection"),
		TEXT("    \\-| Outer / Grow"),
		TEXT("   Try #1, room count: 3, last debug name: 'Grow', last add connected result: Failed on overlap test"),
		TEXT("    \\-| Outer / Grow"),
	};
	EXPECT_EQ(Info->DescribeTopTries(), Want);
	// Each successful retry point notes what it added, named by the last room's description.
	const TArray<FRadudDebugEventLine> Lines = Info->DescribeEvents();
	int32 Noted = 0;
	for (const FRadudDebugEventLine& Line : Lines)
	{
		Noted += Line.Label.Contains(TEXT("Added 6 rooms")) ? 1 : 0;
	}
	// Grow in try 2 goes from 1 room to 7 and adds 6. The outer point goes from 1 to the 5 left by
	// the last try and adds 4, so just one line matches.
	EXPECT_EQ(Noted, 1);
	// A code outside the known results gets a placeholder text.
	EXPECT_EQ(URadudDebugInfo::DescribeAddConnectedResult(9), TEXT("<unknown>"));
}

// Capturing one step: the same seed generated again replays the stream without writing it,
// and the step asked for gets the map as it found it and every rule's result; the maps made
// are the same with or without recording and capturing.
TEST(RadudDebugInfo, ReplayingTheSeedCapturesTheChosenStepAndChangesNoMap)
{
	// Keeps the content directory on the shipped rooms until the end of the test; the rooms loaded
	// below depend on it.
	FLevelGenShippedContent Content;
	ARadudTestRecipeActor::InstallRecipe();
	ARadudTestRecipeActor* Generator = NewObject<ARadudTestRecipeActor>(GetTransientPackage());
	// Rooted so that garbage collection cannot take the generator between runs; RemoveFromRoot at
	// the end is the other half.
	Generator->AddToRoot();
	Generator->CreateRoomInfos(FLevelGenShippedContent::AllRooms());
	// Sets the seed anew before each run, since a run uses up the random stream. Maps are compared
	// as serialised bytes, so any difference that is written to the blob shows.
	auto GenerateBlob = [Generator]() {
		Generator->SetRandomSeed(3);
		TArray<uint8> Blob;
		EXPECT_TRUE(FLevelGenMapBlob::Write(Generator->GenerateMap(), Blob));
		return Blob;
	};
	// The reference is made with no recorder attached.
	const TArray<uint8> Plain = GenerateBlob();

	URadudDebugInfo* Info = NewObject<URadudDebugInfo>(Generator);
	Generator->DebugInfo = Info;
	// Equal bytes mean that recording drew no random numbers and changed no choice.
	EXPECT_EQ(GenerateBlob(), Plain);
	const TArray<uint8> Recorded = Info->GetEventData();
	int32 Fifth = INDEX_NONE;
	int32 Added = 0;
	for (const FRadudDebugEventLine& Line : Info->DescribeEvents())
	{
		// Added goes up just for lines with a matching label, because && skips the right side
		// otherwise. Fifth is thus the byte offset of the fifth room joined successfully.
		if (Line.Label == TEXT("Add Room Connected (SUCCESS!)") && ++Added == 5)
		{
			Fifth = Line.Position;
		}
	}
	ASSERT_NE(Fifth, INDEX_NONE);
	// A step is named by its offset in the recorded stream, which works because the same seed
	// replays the same stream.
	Info->RequestCaptureAt(Fifth);
	ASSERT_TRUE(Info->ConsumeRegenerateRequest());
	// Asking uses the request up, so one click leads to one new generation.
	EXPECT_FALSE(Info->ConsumeRegenerateRequest());

	EXPECT_EQ(GenerateBlob(), Plain);
	EXPECT_EQ(Info->GetEventData(), Recorded) << "a replay writes nothing";
	// The replay has walked the stream to its end, and did not stop at the captured step.
	EXPECT_EQ(Info->GetPosition(), Recorded.Num());
	ASSERT_EQ(Info->DataCaptureInfo.Num(), 1) << "every other step keeps its button";
	URadudDebugCaptureInfo* const* Found = Info->DataCaptureInfo.Find(Fifth);
	ASSERT_NE(Found, nullptr);
	const URadudDebugCaptureInfo* Capture = *Found;
	ASSERT_NE(Capture->CaptureMap, nullptr);
	// The captured map belongs to the recorder and is separate from the final map, so it keeps its
	// smaller number of rooms while the generation goes on.
	EXPECT_TRUE(Capture->CaptureMap->IsIn(Info));
	EXPECT_LT(Capture->CaptureMap->Rooms.Num(), Info->FinalMap->Rooms.Num());
	// The recipe's own rules of each family, then the global room limit.
	ASSERT_EQ(Capture->CaptureRulesMapDoor.Num(), 1);
	ASSERT_EQ(Capture->CaptureRulesRoom.Num(), 4);
	ASSERT_EQ(Capture->CaptureRulesRoomDoor.Num(), 2);
	EXPECT_FALSE(Capture->CaptureRulesRoom[0].RuleDescription.IsEmpty());
	// Each draw came out of what the family's last rule left.
	EXPECT_TRUE(Capture->CaptureRulesMapDoor.Last().SelectedMapDoors.Contains(Capture->SelectedMapDoor));
	EXPECT_TRUE(Capture->CaptureRulesRoom.Last().SelectedRooms.Contains(Capture->SelectedRoom));
	EXPECT_TRUE(Capture->CaptureRulesRoomDoor.Last().SelectedRoomDoors.Contains(Capture->SelectedRoomDoor));
	// The capture in progress is cleared once its step is over; the finished one stays in
	// DataCaptureInfo under its offset.
	EXPECT_EQ(Info->CaptureInfo, nullptr);

	// A capture is taken once per request.
	EXPECT_EQ(GenerateBlob(), Plain);
	EXPECT_EQ(Info->DataCaptureInfo.Num(), 1);
	Generator->RemoveFromRoot();
}

TEST(RadudDebugInfo, ExportsTheCatalogueAsCsvWithOrWithoutHeader)
{
	FLevelGenShippedContent Content;
	const FString PreviousSaved = FPaths::ProjectSavedDir();
	// Takes the test runner's scratch directory where one is set, and /tmp otherwise.
	const char* TempDir = std::getenv("TEST_TMPDIR");
	FPaths::SetProjectSavedDir(FString(TempDir ? TempDir : "/tmp") + TEXT("/RadudCsv/"));
	URadudDebugInfo* Info = NewObject<URadudDebugInfo>(GetTransientPackage());
	EXPECT_FALSE(Info->ExportRoomInfosCsv(true)) << "no catalogue, no file";
	ULevelGenRoomInfos* Catalogue = NewObject<ULevelGenRoomInfos>(GetTransientPackage());
	for (ULevelGenRoomInfo* Room : FLevelGenShippedContent::AllRooms())
	{
		Catalogue->AddRoom(Room);
	}
	Info->SetRoomInfos(Catalogue);
	// Both exports write the same file, so the run without a header also shows that the earlier
	// file is replaced and not added to: the line count drops by one.
	for (const bool bHeader : {true, false})
	{
		ASSERT_TRUE(Info->ExportRoomInfosCsv(bHeader));
		TArray<FString> Lines;
		ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *(FPaths::ProjectSavedDir() / TEXT("AllGenerationRooms.csv"))));
		const int32 First = bHeader ? 1 : 0;
		ASSERT_EQ(Lines.Num(), Catalogue->Infos.Num() + First);
		if (bHeader)
		{
			EXPECT_EQ(Lines[0], TEXT("\"Name\",\"Theme\",\"Type\",\"StreamName\""));
		}
		const ULevelGenRoomInfo* Room = Catalogue->Infos[0];
		// Rows follow the order of the catalogue, so the first one after the header, if any, is
		// Infos[0].
		EXPECT_EQ(Lines[First], FString::Printf(TEXT("\"%s\",\"%s\",\"%s\",\"%s\""), *Room->RoomName, *Room->Attributes->RoomTheme.ToString(),
									*Room->Attributes->RoomType.ToString(), *Room->StreamInfo.StreamName));
	}
	FPaths::SetProjectSavedDir(PreviousSaved);
}

namespace
{
	// Builds a room with just the four values that the export writes. The attributes have to be
	// created, as the room made here is given none otherwise.
	ULevelGenRoomInfo* CsvRoom(const TCHAR* Name, const TCHAR* Theme, const TCHAR* Type, const TCHAR* StreamName)
	{
		ULevelGenRoomInfo* Room = NewObject<ULevelGenRoomInfo>(GetTransientPackage());
		Room->RoomName = Name;
		Room->Attributes = NewObject<ULevelGenRoomAttributes>(Room);
		Room->Attributes->RoomTheme = FName(Theme);
		Room->Attributes->RoomType = FName(Type);
		Room->StreamInfo.StreamName = StreamName;
		return Room;
	}

	// Each field as the hex of its UTF-8 bytes, so a byte that went astray shows.
	std::string HexFields(std::initializer_list<FString> Fields)
	{
		std::string Line = std::to_string(Fields.size());
		for (const FString& Field : Fields)
		{
			Line += ' ';
			for (const TCHAR C : Field)
			{
				char Byte[3];
				// The cast to uint8 keeps a byte such as c3 at two digits; sign-extended from a
				// signed char it would become ffffffc3 and be cut short. Three chars hold the two
				// digits and the terminator.
				std::snprintf(Byte, sizeof(Byte), "%02x", (unsigned)(uint8)C);
				Line += Byte;
			}
		}
		return Line;
	}
}

TEST(RadudDebugInfo, TheCsvExportQuotesEveryFieldAndWritesUtf8ThatPythonReadsBack)
{
	const FString PreviousSaved = FPaths::ProjectSavedDir();
	const char* TempDir = std::getenv("TEST_TMPDIR");
	const FString Folder = FString(TempDir ? TempDir : "/tmp") + FString::Printf(TEXT("/RadudCsvQuoted-%u/"), FPlatformProcess::GetCurrentProcessId());
	FPaths::SetProjectSavedDir(Folder);
	const FString CsvPath = Folder / TEXT("AllGenerationRooms.csv");
	URadudDebugInfo* Info = NewObject<URadudDebugInfo>(GetTransientPackage());
	ULevelGenRoomInfos* Catalogue = NewObject<ULevelGenRoomInfos>(GetTransientPackage());
	Info->SetRoomInfos(Catalogue);

	// Plain names keep the bytes they always had: quoted fields, "\n" line ends, no byte-order mark.
	Catalogue->AddRoom(CsvRoom(TEXT("SW_Hall"), TEXT("Marsh"), TEXT("Combat"), TEXT("/Game/Rooms/SW_Hall")));
	ASSERT_TRUE(Info->ExportRoomInfosCsv(true));
	TArray<uint8> Bytes;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *CsvPath));
	// Compared as one string of bytes, so a byte-order mark, a "\r" or a missing final line end
	// would fail.
	const std::string Plain = "\"Name\",\"Theme\",\"Type\",\"StreamName\"\n\"SW_Hall\",\"Marsh\",\"Combat\",\"/Game/Rooms/SW_Hall\"\n";
	EXPECT_EQ(std::string((const char*)Bytes.GetData(), Bytes.Num()), Plain);

	// Quotes and commas inside fields: unless quotes are doubled and fields enclosed, a reader
	// would split or end them too early.
	Catalogue->AddRoom(CsvRoom(TEXT("Hall \"B\", east"), TEXT("Dark, wet"), TEXT("Say \"hi\""), TEXT("/Game/Rooms/Hall")));
	// Characters of two and three bytes in UTF-8, and a field with a line end in it, so one record
	// covers two lines of the file.
	Catalogue->AddRoom(CsvRoom(TEXT("H\u00f6hle \u03a9 \u6d1e"), TEXT("Gl\u00e4ser"), TEXT("Two\nLines"), TEXT("/Game/Rooms/H\u00f6hle")));
	std::vector<std::string> Expected = {
		HexFields({TEXT("SW_Hall"), TEXT("Marsh"), TEXT("Combat"), TEXT("/Game/Rooms/SW_Hall")}),
		HexFields({TEXT("Hall \"B\", east"), TEXT("Dark, wet"), TEXT("Say \"hi\""), TEXT("/Game/Rooms/Hall")}),
		HexFields({TEXT("H\u00f6hle \u03a9 \u6d1e"), TEXT("Gl\u00e4ser"), TEXT("Two\nLines"), TEXT("/Game/Rooms/H\u00f6hle")}),
	};
	if (std::system("command -v python3 > /dev/null 2>&1") != 0)
	{
		// The directory is put back first because GTEST_SKIP leaves the test at once.
		FPaths::SetProjectSavedDir(PreviousSaved);
		GTEST_SKIP() << "python3 is not installed";
	}
	// Both exports in one run of Python: it starts slowly.
	const FString WithHeader = Folder / TEXT("WithHeader.csv");
	ASSERT_TRUE(Info->ExportRoomInfosCsv(true));
	// The export has a fixed file name, so the first file is moved away before the second export
	// takes its place. Move takes the destination first.
	ASSERT_TRUE(IFileManager::Get().Move(*WithHeader, *CsvPath));
	ASSERT_TRUE(Info->ExportRoomInfosCsv(false));
	const FString Script = Folder / TEXT("read_csv.py");
	// The script prints each record the way HexFields does, the field count and then the hex of
	// each field, with a line of dashes after each file. Strict mode makes the csv module raise an
	// error on malformed quoting, and newline='' leaves line ends inside fields as they are.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(TEXT("import csv, sys\n"
															"for path in sys.argv[1:]:\n"
															"    with open(path, newline='', encoding='utf-8') as f:\n"
															"        for row in csv.reader(f, strict=True):\n"
															"            print(len(row), ' '.join(x.encode('utf-8').hex() for x in row))\n"
															"    print('--')\n")),
		*Script));
	const FString Output = Folder / TEXT("read.txt");
	// The paths are in single quotes for the shell, and the output goes to a file because
	// std::system returns just a status.
	const FString Command = FString::Printf(TEXT("python3 '%s' '%s' '%s' > '%s'"), *Script, *WithHeader, *CsvPath, *Output);
	ASSERT_EQ(std::system(TCHAR_TO_UTF8(*Command)), 0) << "Python's csv module refused a file";
	TArray<FString> Rows;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Rows, *Output));
	// Nine lines in all: the header, three rooms and dashes for the first file, then three rooms
	// and dashes for the second.
	std::vector<std::string> Want = {HexFields({TEXT("Name"), TEXT("Theme"), TEXT("Type"), TEXT("StreamName")})};
	Want.insert(Want.end(), Expected.begin(), Expected.end());
	Want.push_back("--");
	Want.insert(Want.end(), Expected.begin(), Expected.end());
	Want.push_back("--");
	ASSERT_EQ(Rows.Num(), (int32)Want.size());
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		EXPECT_EQ(std::string(TCHAR_TO_UTF8(*Rows[Index])), Want[Index]) << "line " << Index << " (the file with the header comes first)";
	}
	IFileManager::Get().DeleteDirectory(*Folder, false, true);
	FPaths::SetProjectSavedDir(PreviousSaved);
}

TEST(RadudDebugInfo, OverlayConsoleVariablesAreRegisteredWithTheirDefaultsAndHelp)
{
	struct FVariableCase
	{
		const TCHAR* Name;
		int32 Default;
		const TCHAR* Help;
	};
	const FVariableCase Cases[] = {
		{TEXT("ZRN.LevelGenOverlayFocusOnPlayer"), 0, TEXT("Toggles whether the level overlay should focus on the player or not")},
		{TEXT("ZRN.LevelGenOverlayListDetached"), 0, TEXT("Whether the list of rooms is detached from the main pane or not.")},
		{TEXT("ZRN.LevelGenOverlayListSorting"), 2, TEXT("0 for unsorted; 1 for sorted in a single column; 2 for sorted into multiple columns.")},
		{TEXT("ZRN.LevelGenOverlayListSublevels"), 1, TEXT("Also include sublevels in the room list.")},
		{TEXT("ZRN.LevelGenOverlayListUnloadedRooms"), 1, TEXT("Also include unloaded rooms in the room list.")},
		{TEXT("ZRN.LevelGenOverlayLoadedLevelsLoadTime"), 1, TEXT("Loaded levels will display their load time.")},
		{TEXT("ZRN.LevelGenOverlayShowMap"), 1, TEXT("Is the map visible on the overlay? You decide.")},
		{TEXT("ZRN.LevelGenOverlayVisible"), 0, TEXT("Put the little loading map up in your screen.")},
		{TEXT("ZRN.LevelGenOverlayVisibleLevelsLoadTime"), 1, TEXT("Visible levels will display their load time.")},
	};
	for (const FVariableCase& Case : Cases)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Case.Name);
		ASSERT_NE(Variable, nullptr) << Case.Name;
		// Reads the current value, so this also fails if an earlier test in the process changed a
		// variable and did not put it back.
		EXPECT_EQ(Variable->GetInt(), Case.Default) << Case.Name;
		EXPECT_STREQ(Variable->GetHelp(), Case.Help) << Case.Name;
	}
	// The variable object used in code must be the one registered under the sorting name, with the
	// same default of 2.
	EXPECT_EQ(RadudDebugConsoleVariables::CVarOverlayListSorting.GetValueOnGameThread(), 2);
}
