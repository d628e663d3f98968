/*
 * Tests the debug view of a recorded level generation in two ways: by comparing the static text
 * builders with expected strings, and by drawing the window and reading back its text and vertex
 * colours. The window tests record a generation, open nodes or click widgets by ImGui id path,
 * draw a frame, and then look at what that frame showed. A node's path is built from the seed and
 * from event positions in the recording, so the recording and the drawn tree have to agree on
 * both. The locator filter, the CSV header flag, the debug menu and its host are shared by the
 * whole process, so tests that change them also put them back or measure against a starting value.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenLoadingOverlaySettings.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudDebugCaptureInfo.h"
#include "Game/LevelGen/Radud/RadudDebugInfo.h"
#include "ImGui/ImGuiTestDriver.h"
#include "ImGuiHost.h"
#include "LevelGenTestRooms.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "RadudTestRecipe.h"
#include "UObject/Package.h"
#include "ZRNDebugMenu.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
	// Serves as a marker: only the add-room steps are recorded with it, so counting vertices of
	// this colour tells whether such a step was drawn.
	const FColor RadudWindowOverlapColour(200, 40, 90, 255);
	const TCHAR* const RadudWindowName = TEXT("Recorder");

	// Packs by channel rather than reinterpreting the FColor, whose bytes in memory are not in
	// ImGui's default order; otherwise red and blue could swap and the vertex counts would miss.
	ImU32 AsImColour(const FColor& Color)
	{
		return IM_COL32(Color.R, Color.G, Color.B, Color.A);
	}

	// Phase 1: an outer retry point with two tries, each growing the map inside a retry point of
	// its own (the first fails on overlap at 3 rooms, the second reaches 5); phase 2 closes doors
	// and finds locators; phase 3 removes locators.
	URadudDebugInfo* RecordHandMadeGeneration(ULevelGenMap* FinalMap)
	{
		// Not rooted here. The caller has to call AddToRoot on the result before anything can
		// trigger a garbage collection.
		URadudDebugInfo* Info = NewObject<URadudDebugInfo>(GetTransientPackage());
		// The steps see a map of nameless rooms; the final map is the sample map.
		ULevelGenMap* Map = NewObject<ULevelGenMap>(Info);
		// One room exists before the outer retry point starts, and the growth in its label is
		// measured from there: 5 rooms at the end minus 1 gives "Added 4 rooms".
		Map->Rooms.AddDefaulted(1);
		Info->BeginGeneration(11);
		Info->BeginPhase(1);
		Info->RetryPointStart(Map, TEXT("Outer"), FColor::White, 2);
		for (const int32 Rooms : {3, 5})
		{
			Info->RetryPointNext();
			// Drops the rooms of the try before. Without it the second try would start its inner
			// retry point at 3 rooms instead of 1.
			Map->Rooms.SetNum(1);
			Info->RetryPointStart(Map, TEXT("Grow"), FColor::Cyan, 0);
			Map->Rooms.SetNum(Rooms);
			Info->BeginAddRoomConnected(Map, RadudWindowOverlapColour);
			// The result code ends up in the step's label: the tests expect 4 to read "Failed on
			// overlap test" and 0 to read "SUCCESS!".
			Info->EndAddRoomConnected(Rooms == 3 ? 4 : 0);
			Info->RetryPointEnd(Map, Rooms == 5);
		}
		Info->RetryPointEnd(Map, true);
		Info->EndPhase(Map, false, false);
		Info->BeginPhase(2);
		Info->BeginCloseDoors(Map);
		Info->EndOperation();
		Info->BeginFindMapLocators(Map);
		Info->EndOperation();
		Info->EndPhase(Map, false, false);
		Info->BeginPhase(3);
		Info->BeginRemoveMapLocators(Map, TEXT("Dead"));
		Info->EndOperation();
		Info->EndPhase(Map, false, false);
		// Hands over a different map from the one the steps used, so the "Final map" section has
		// named rooms, doors and locators while the event labels stay nameless.
		Info->EndGeneration(FinalMap);
		return Info;
	}

	// Finds the Nth line with exactly this label, counting from 1. The count goes down only on a
	// match, because && skips the decrement otherwise: with 4, three matches bring it to 1 and the
	// fourth to 0. Returns null when there are fewer matches. The pointer refers into Lines, so
	// that array must outlive it and stay unchanged.
	const FRadudDebugEventLine* FindLine(const TArray<FRadudDebugEventLine>& Lines, const FString& Label, int32 Occurrence = 1)
	{
		for (const FRadudDebugEventLine& Line : Lines)
		{
			if (Line.Label == Label && --Occurrence == 0)
			{
				return &Line;
			}
		}
		return nullptr;
	}

	// An event's node: under the seed, inside every phase and retry node around it.
	FImGuiTestDriver::FPath EventPath(const FString& Window, const URadudDebugInfo& Info, const FRadudDebugEventLine& Event)
	{
		// The order of ids matters, as each is pushed inside the one before. The loop relies on
		// DescribeEvents listing an outer node ahead of the nodes within it.
		FImGuiTestDriver::FPath Path(Window);
		Path.Int(Info.GetRandomSeed());
		for (const FRadudDebugEventLine& Around : Info.DescribeEvents())
		{
			const bool bNode = Around.Code == RadudDebugEvent::PhaseStart || Around.Code == RadudDebugEvent::RetryStart;
			// Both comparisons are strict, so the event never counts as its own parent even when
			// it is a phase or retry node itself; its own id is added once, after the loop.
			if (bNode && Around.Position < Event.Position && Event.Position < Around.EndPosition)
			{
				// The stream position is used as a pointer-sized id and is never dereferenced. The
				// window has to push the same value for the path to match.
				Path.Ptr((const void*)(intptr_t)Around.Position);
			}
		}
		return Path.Ptr((const void*)(intptr_t)Event.Position);
	}

	// A hand-made recording drawn alone in a window of its own, with its own host.
	class FRadudHandMadeWindowTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Map = FLevelGenShippedContent::MakeSampleMap(GetTransientPackage());
			// The fixture is not a UObject, so the collector does not see its raw pointers. Map
			// and Info stay rooted until TearDown.
			Map->AddToRoot();
			Info = RecordHandMadeGeneration(Map);
			Info->AddToRoot();
			// The callback captures the fixture and runs for each frame the driver draws, so Info
			// and Overlay must be set up before the first Frame call.
			Driver = MakeUnique<FImGuiTestDriver>(Host, [this] {
				ImGui::Begin(RadudWindowName);
				Info->DrawDebugWindow(nullptr, Overlay);
				ImGui::End();
			});
			Driver->Frame();
		}

		void TearDown() override
		{
			// The driver goes first, while the objects its callback draws are still rooted. The
			// error count is read after that, so it covers all frames of the test.
			Driver.Reset();
			EXPECT_EQ(Host.GetStackErrorCount(), 0);
			Info->RemoveFromRoot();
			Map->RemoveFromRoot();
		}

		// The window nests its ids under the recording's seed. Each call builds a fresh path, so
		// callers may extend the result freely.
		FImGuiTestDriver::FPath Seeded() const { return FImGuiTestDriver::FPath(RadudWindowName).Int(Info->GetRandomSeed()); }
		void OpenHeader(const char* Label) { Driver->SetOpen(Seeded().Str(Label), true); }

		FLevelGenShippedContent Content;
		FImGuiHost Host;
		TUniquePtr<FImGuiTestDriver> Driver;
		ULevelGenMap* Map = nullptr;
		URadudDebugInfo* Info = nullptr;
		FLevelGenLoadingOverlaySettings Overlay;
	};
}

// Covers both locator forms, with and without a referred room and an assigned class, and the
// indices just outside each valid range.
TEST(RadudDebugWindowTexts, DescribeDoorsAndLocatorsByIndexAndOutsideTheMapAsTheBareNumber)
{
	FLevelGenShippedContent Content;
	ULevelGenMap* Map = FLevelGenShippedContent::MakeSampleMap(GetTransientPackage());
	// A door of the junction left open.
	Map->OpenDoors.Add(Map->UsedDoors.Last());
	// Points the copied door at room 2, so the expected text has to take the name from the open
	// door's own index.
	Map->OpenDoors[0].RoomIndex = 2;
	ASSERT_GE(Map->Locators.Num(), 2);
	Map->Locators[0].ReferredRoomIndex = -1;
	Map->Locators[1].ReferredRoomIndex = 2;
	// The expected text is "Actor", since the engine's class name leaves out the A prefix of the
	// C++ type.
	Map->Locators[1].SelectedActorClass = TSoftClassPtr<AActor>(AActor::StaticClass());
	auto RoomName = [Map](int32 Index) { return Map->Rooms[Index].Room->RoomName; };
	// Taken after the Add above, because growing OpenDoors may move its elements and leave an
	// earlier reference dangling.
	const FLevelGenMapDoorInstance& Door = Map->OpenDoors[0];
	const FLevelGenMapLocatorInstance& First = Map->Locators[0];
	const FLevelGenMapLocatorInstance& Second = Map->Locators[1];
	struct FTextCase
	{
		FString Got;
		FString Want;
	};
	// OpenDoors.Num() is the first index past the end, so with one open door the text is just "1".
	// The counts line expects one open door, the one added above.
	const FTextCase Cases[] = {
		{URadudDebugInfo::DescribeMapDoor(Map, 0), FString::Printf(TEXT("0 Type: %s, Room: [%d] %s"), *Door.Door->DoorType.ToString(), Door.RoomIndex, *RoomName(Door.RoomIndex))},
		{URadudDebugInfo::DescribeMapDoor(Map, -1), TEXT("-1")},
		{URadudDebugInfo::DescribeMapDoor(Map, Map->OpenDoors.Num()), FString::Printf(TEXT("%d"), Map->OpenDoors.Num())},
		{URadudDebugInfo::DescribeMapDoor(nullptr, 3), TEXT("3")},
		{URadudDebugInfo::DescribeLocator(Map, 0), FString::Printf(TEXT("0 Type: %s, Room: [%d] %s, Ref room: [-1] <none>, Assigned: <not assigned>"),
													   *First.Locator->LocatorType.ToString(), First.RoomIndex, *RoomName(First.RoomIndex))},
		{URadudDebugInfo::DescribeLocator(Map, 1), FString::Printf(TEXT("1 Type: %s, Room: [%d] %s, Ref room: [2] %s, Assigned: Actor"),
													   *Second.Locator->LocatorType.ToString(), Second.RoomIndex, *RoomName(Second.RoomIndex), *RoomName(2))},
		{URadudDebugInfo::DescribeLocator(Map, -2), TEXT("-2")},
		{URadudDebugInfo::DescribeMapCounts(Map), FString::Printf(TEXT("Map, 4 rooms, %d used doors, 1 closed (dead-end) doors, 1 open (unassigned) doors"), Map->UsedDoors.Num())},
		{URadudDebugInfo::DescribeRuleResults(TEXT("PickAllRooms: all"), 3), TEXT("PickAllRooms: all (3 results)")},
	};
	for (const FTextCase& Case : Cases)
	{
		EXPECT_EQ(Case.Got, Case.Want);
	}
}

TEST(RadudDebugWindowTexts, RoomTreeLabelsShowTagsAndMarkThePlayerRoomLiterally)
{
	FLevelGenShippedContent Content;
	ULevelGenMap* Map = FLevelGenShippedContent::MakeSampleMap(GetTransientPackage());
	URadudDebugInfo* Info = NewObject<URadudDebugInfo>(GetTransientPackage());
	const FString Corridor = Map->Rooms[1].Room->RoomName;
	const FString Start = Map->Rooms[0].Room->RoomName;
	struct FLabelCase
	{
		int32 PlayerRoom;
		int32 Room;
		FString Want;
	};
	// A player room of -1 marks nothing. The pairs {1, 0} and {1, 1} show that the marks belong to
	// the player's room alone, and room 0 shows that a label without tags has no empty brackets.
	const FLabelCase Cases[] = {
		{-1, 0, TEXT("[0] ") + Start},
		{-1, 1, FString::Printf(TEXT("[1] %s (tags: Main, Corridor)"), *Corridor)},
		{1, 1, FString::Printf(TEXT("## [1] %s (tags: Main, Corridor) ## CURRENT"), *Corridor)},
		{1, 0, TEXT("[0] ") + Start},
		{0, 0, FString::Printf(TEXT("## [0] %s ## CURRENT"), *Start)},
	};
	for (const FLabelCase& Case : Cases)
	{
		// One Info serves all cases, so the player room is set again each time and nothing carries
		// over from the case before.
		Info->SetCurrentPlayerRoom(Case.PlayerRoom);
		EXPECT_EQ(Info->DescribeRoomTreeLabel(Map, Case.Room), Case.Want);
	}
}

TEST(RadudDebugWindowTexts, TheLocatorFilterIgnoresCaseAndAnEmptyOneKeepsEveryLocator)
{
	FLevelGenShippedContent Content;
	ULevelGenMap* Map = FLevelGenShippedContent::MakeSampleMap(GetTransientPackage());
	const FString Type = Map->Locators[0].Locator->LocatorType.ToString();
	int32 OfType = 0;
	for (const FLevelGenMapLocatorInstance& Locator : Map->Locators)
	{
		OfType += Locator.Locator->LocatorType.ToString() == Type ? 1 : 0;
	}
	// If all locators had one type, a filter that kept everything would pass the count check
	// below, so the sample has to be mixed.
	ASSERT_LT(OfType, Map->Locators.Num()) << "the sample map has locators of several types";
	EXPECT_EQ(URadudDebugInfo::FilterLocators(Map, FString()).Num(), Map->Locators.Num());
	// The filter is matched against the whole described line, not just the type. The leading
	// "Type: " and the closing comma pin the full type name: a filter "TYPE: DOOR," would not
	// match a line with "Type: DoorLarge,".
	const TArray<FString> Upper = URadudDebugInfo::FilterLocators(Map, TEXT("Type: ") + Type.ToUpper() + TEXT(","));
	EXPECT_EQ(Upper.Num(), OfType);
	// Hits keep the map's order and the same text as DescribeLocator, so locator 0, whose type was
	// searched for, comes first.
	EXPECT_EQ(Upper[0], URadudDebugInfo::DescribeLocator(Map, 0));
	EXPECT_EQ(URadudDebugInfo::FilterLocators(Map, TEXT("no such locator")).Num(), 0);
}

TEST(RadudDebugWindowTexts, LoadingStatusTextFollowsTheRoomsStreamingState)
{
	struct FStatusCase
	{
		const TCHAR* Name;
		FRadudRoomLoadingStatus Status;
		const TCHAR* Want;
	};
	// Both counts are fixed and differ, 2 active and 1 visible, so a text that mixed them up would
	// fail.
	auto Status = [](bool bLoading, bool bLoaded, bool bShown, TArray<float> Percentages) {
		FRadudRoomLoadingStatus Result;
		Result.bHasStreamingActor = true;
		Result.bLoading = bLoading;
		Result.bLoaded = bLoaded;
		Result.bShowingOrShown = bShown;
		Result.LevelLoadPercentages = MoveTemp(Percentages);
		Result.ActiveCount = 2;
		Result.VisibleCount = 1;
		return Result;
	};
	// In the loading case 50 and 100 add up to 150, and over all 4 levels that is 37.50%. The
	// levels at 100 and 120 are the 2 finished ones in "(2/4)". An empty list must give 0.00%
	// rather than a division by zero.
	const FStatusCase Cases[] = {
		{TEXT("no streaming actor"), FRadudRoomLoadingStatus(), TEXT("   ???   \n")},
		// Levels not loading (negative) and past 100 add nothing to the sum; 100 or more is done.
		{TEXT("loading"), Status(true, false, false, {50.f, -1.f, 100.f, 120.f}), TEXT("37.50%\n(2/4)\n")},
		{TEXT("loading without levels"), Status(true, false, false, {}), TEXT("0.00%\n(0/0)\n")},
		{TEXT("loaded, hidden"), Status(false, true, false, {}), TEXT("ac: 2\n")},
		{TEXT("loaded, shown"), Status(false, true, true, {}), TEXT("ac: 2\nvc: 1\n")},
		{TEXT("unloaded"), Status(false, false, false, {}), TEXT("")},
	};
	for (const FStatusCase& Case : Cases)
	{
		EXPECT_EQ(URadudDebugInfo::DescribeRoomLoadingStatus(Case.Status), Case.Want) << Case.Name;
	}

	ALevelGenRoomStreamingActor* Room = NewObject<ALevelGenRoomStreamingActor>(GetTransientPackage());
	// Two handles with nothing loading behind them; each is read back as -1, the "not loading"
	// value from the cases above.
	Room->StreamingHandles.AddDefaulted(2);
	// A hidden room that is being shown already counts as loaded and as showing, though it is not
	// visible yet. This is the mixed state the checks below read.
	Room->SetRoomStateForTesting(ERoomState::Hidden, ERoomStreamingOperation::Showing);
	Room->ModifyActiveCount(Room, true, NAME_None);
	Room->Show(Room, NAME_None);
	Room->Show(Room, NAME_None);
	const FRadudRoomLoadingStatus Read = URadudDebugInfo::ReadRoomLoadingStatus(Room);
	EXPECT_TRUE(Read.bLoaded && Read.bShowingOrShown && !Read.bLoading);
	EXPECT_EQ(Read.LevelLoadPercentages, TArray<float>({-1.f, -1.f})) << "nothing loads part-way here";
	EXPECT_EQ(URadudDebugInfo::DescribeRoomLoadingStatus(Read), TEXT("ac: 1\nvc: 3\n"));
	EXPECT_EQ(Room->GetStreamingStatusColor(), FColor::Red);
	// The colour depends on the running operation as well as on the state, so the pair is set
	// together here; the red above came from a hidden room being shown.
	Room->SetRoomStateForTesting(ERoomState::Unloaded, ERoomStreamingOperation::Loading);
	EXPECT_EQ(Room->GetStreamingStatusColor(), FColor::Magenta);
	Room->SetRoomStateForTesting(ERoomState::Visible);
	EXPECT_EQ(Room->GetStreamingStatusColor(), FColor::Green);
}

// The phases are open and the retry points closed at first; a closed node's events are skipped
// and the walk goes on after its end; inside an opened retry point each line shows its try.
TEST_F(FRadudHandMadeWindowTest, ClosedPhaseAndRetryNodesSkipTheirEvents)
{
	OpenHeader("Generation events");
	OpenHeader("Show summary");
	Driver->Frame(true);
	// The lines found further down are pointers into this array, so it is kept for the rest of the
	// test.
	const TArray<FRadudDebugEventLine> Lines = Info->DescribeEvents();
	EXPECT_TRUE(Driver->ShowedLine(FString::Printf(TEXT("Event data size: %d bytes"), Info->GetEventData().Num()))) << *Driver->Shown();
	for (const TCHAR* Shown : {TEXT("Phase 1"), TEXT("Phase 2"), TEXT("Close Doors"), TEXT("Find Map Locators"), TEXT("Phase 3"), TEXT("Remove Map Locators 'Dead'")})
	{
		EXPECT_TRUE(Driver->ShowedLine(Shown)) << Shown << "\n" << *Driver->Shown();
	}
	EXPECT_FALSE(Driver->Shown().Contains(TEXT("Add Room Connected"))) << "inside the closed retry point";
	EXPECT_EQ(Driver->CountVertices(RadudWindowName, AsImColour(RadudWindowOverlapColour)), 0);

	const FRadudDebugEventLine* PhaseTwo = FindLine(Lines, TEXT("Phase 2"));
	const FRadudDebugEventLine* Outer = FindLine(Lines, TEXT("Retry point (SUCCESS!) 'Outer' Added 4 rooms (Last: )"));
	// A failed retry point has no room count, so its label ends in a space, which FindLine needs
	// because it compares the whole label. The drawn line is checked below without that space.
	const FRadudDebugEventLine* FirstGrow = FindLine(Lines, TEXT("Retry point (Failed) 'Grow' "));
	ASSERT_TRUE(PhaseTwo && Outer && FirstGrow);
	// All three nodes are changed before one frame is drawn. That works for the inner node too,
	// although its parent was closed until now, because its path comes from recorded positions and
	// not from a drawn item.
	Driver->SetOpen(EventPath(RadudWindowName, *Info, *PhaseTwo), false);
	Driver->SetOpen(EventPath(RadudWindowName, *Info, *Outer), true);
	Driver->SetOpen(EventPath(RadudWindowName, *Info, *FirstGrow), true);
	Driver->Frame(true);
	EXPECT_TRUE(Driver->ShowedLine(TEXT("Phase 2")));
	EXPECT_FALSE(Driver->ShowedLine(TEXT("Close Doors"))) << *Driver->Shown();
	EXPECT_FALSE(Driver->ShowedLine(TEXT("Find Map Locators")));
	EXPECT_TRUE(Driver->ShowedLine(TEXT("Remove Map Locators 'Dead'"))) << "the walk goes on after the closed phase";
	// The failed try's step, in the room's colour, after the try counter of its retry point.
	EXPECT_TRUE(Driver->ShowedLine(TEXT("[1] Retry point (Failed) 'Grow'"))) << *Driver->Shown();
	// The inner retry point was started without a RetryPointNext call, so its counter still reads
	// 0, while the outer one had reached 1 when the inner one began.
	EXPECT_TRUE(Driver->ShowedLine(TEXT("[0] Add Room Connected (Failed on overlap test)"))) << *Driver->Shown();
	EXPECT_GT(Driver->CountVertices(RadudWindowName, AsImColour(RadudWindowOverlapColour)), 0);
	EXPECT_EQ(Info->GetPosition(), 0) << "the walk leaves the stream at its start";

	// The summary: the try that reached more rooms first, only the successful one says so.
	const TArray<FString> Summary = Info->DescribeTopTries();
	// The two tries take two entries each, so index 0 belongs to the better try and index 2 to the
	// other. The assert guards the indexing below.
	ASSERT_EQ(Summary.Num(), 4);
	EXPECT_TRUE(Summary[0].EndsWith(TEXT("room count: 5, last debug name: 'Grow', last add connected result: SUCCESS! -- SUCCESS!"))) << *Summary[0];
	EXPECT_TRUE(Summary[2].EndsWith(TEXT("room count: 3, last debug name: 'Grow', last add connected result: Failed on overlap test"))) << *Summary[2];
	int32 From = Driver->Shown().Find(TEXT("Top phase 1 generation tries:"));
	ASSERT_NE(From, INDEX_NONE);
	for (const FString& Line : Summary)
	{
		// Leading blanks are trimmed because the entries are indented but the drawn text is
		// searched without that. Each search starts at the previous hit and must land beyond it,
		// so the loop checks the order as well as the presence of the lines.
		const int32 At = Driver->Shown().Find(Line.TrimStart(), ESearchCase::CaseSensitive, ESearchDir::FromStart, From);
		EXPECT_GT(At, From) << *Line;
		From = At;
	}
}

// Export through the window: unticking "Include header" writes only the catalogue's lines.
TEST_F(FRadudHandMadeWindowTest, ExportButtonWritesTheCatalogueWithoutHeaderOnceUnticked)
{
	ULevelGenRoomInfos* Catalogue = NewObject<ULevelGenRoomInfos>(Info);
	for (ULevelGenRoomInfo* Room : FLevelGenShippedContent::AllRooms())
	{
		Catalogue->AddRoom(Room);
	}
	Info->SetRoomInfos(Catalogue);
	// The export writes under the project's saved directory, so that is moved to a temporary place
	// for the test and the old value kept for the end.
	const FString PreviousSaved = FPaths::ProjectSavedDir();
	const char* TempDir = std::getenv("TEST_TMPDIR");
	FPaths::SetProjectSavedDir(FString(TempDir ? TempDir : "/tmp") + TEXT("/RadudWindowCsv/"));
	const FString File = FPaths::ProjectSavedDir() / TEXT("AllGenerationRooms.csv");

	OpenHeader("Show all (global) room infos");
	Driver->Frame(true);
	EXPECT_TRUE(Driver->ShowedLine(FString::Printf(TEXT("Global room count (all): %d"), Catalogue->Infos.Num()))) << *Driver->Shown();
	EXPECT_TRUE(Driver->ShowedLine(Info->DescribeRoomInfos()[1]));
	// The click below toggles the box, so it only unticks it when the flag starts out true.
	ASSERT_TRUE(URadudDebugInfo::IncludeCsvHeader()) << "ticked at first";
	// The section's id is the catalogue's address. Path calls extend the path in place, so each
	// click below works on a copy of this one.
	const FImGuiTestDriver::FPath Section = Seeded().Ptr(Catalogue);
	ASSERT_TRUE(Driver->Click(FImGuiTestDriver::FPath(Section).Str("Include header")));
	EXPECT_FALSE(URadudDebugInfo::IncludeCsvHeader());
	ASSERT_TRUE(Driver->Click(FImGuiTestDriver::FPath(Section).Str("Export CSV")));
	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *File));
	// One line for each room and no more: a header would add one to the count and would also push
	// the first room out of Lines[0].
	ASSERT_EQ(Lines.Num(), Catalogue->Infos.Num());
	EXPECT_TRUE(Lines[0].StartsWith(TEXT("\"") + Catalogue->Infos[0]->RoomName + TEXT("\",")));
	// The flag is reached through a static reference and outlives the fixture, so it is ticked
	// again after the checks.
	URadudDebugInfo::IncludeCsvHeader() = true;
	FPaths::SetProjectSavedDir(PreviousSaved);
}

// The final map: the player's room is marked in the tree and crossed in red on the drawing,
// except in loading-status mode; every locator is listed until a filter is typed.
TEST_F(FRadudHandMadeWindowTest, FinalMapMarksThePlayerRoomAndFiltersLocators)
{
	const ImU32 Red = IM_COL32(255, 0, 0, 255);
	const ImU32 NoStreamingGrey = IM_COL32(136, 136, 136, 255);
	OpenHeader("Final map");
	Driver->Frame(true);
	EXPECT_TRUE(Driver->ShowedLine(URadudDebugInfo::DescribeMapCounts(Map))) << *Driver->Shown();
	// Shows that nothing else in the window uses this exact red before a player room is set, which
	// lets the later count stand for the cross alone.
	EXPECT_EQ(Driver->CountVertices(RadudWindowName, Red), 0);
	EXPECT_EQ(Driver->CountVertices(RadudWindowName, NoStreamingGrey), 0) << "rooms are filled only in loading-status mode";

	Info->SetCurrentPlayerRoom(2);
	Driver->Frame(true);
	// ImGui hides what follows "##" in a widget label, so finding the marks in the drawn text
	// shows that the tree label is output literally.
	EXPECT_TRUE(Driver->Shown().Contains(TEXT("## [2] ") + Map->Rooms[2].Room->RoomName + TEXT(" ## CURRENT"))) << *Driver->Shown();
	EXPECT_GT(Driver->CountVertices(RadudWindowName, Red), 0) << "the red cross";
	ASSERT_TRUE(Driver->Click(Seeded().Str("Show loading status")));
	EXPECT_TRUE(Info->bShowLoadingStatus);
	Driver->Frame(true);
	EXPECT_EQ(Driver->CountVertices(RadudWindowName, Red), 0) << "no cross in loading-status mode";
	EXPECT_GT(Driver->CountVertices(RadudWindowName, NoStreamingGrey), 0) << "rooms without a streaming actor are filled grey";

	const FImGuiTestDriver::FPath Locators = Seeded().Str("locators");
	Driver->SetOpen(Locators, true);
	Driver->Frame(true);
	for (const FString& Line : URadudDebugInfo::FilterLocators(Map, FString()))
	{
		EXPECT_TRUE(Driver->Shown().Contains(Line)) << *Line;
	}
	EXPECT_FALSE(Driver->Shown().Contains(TEXT("hits."))) << "no count without a filter";

	const FString Type = Map->Locators[0].Locator->LocatorType.ToString();
	// ImGui does not display text after "##", so this name is only the input's id. The type is
	// entered in lower case while the expected hits are computed with its original case, which
	// ties the two together through the case-blind match.
	ASSERT_TRUE(Driver->Type(FImGuiTestDriver::FPath(Locators).Str("##locator_filter"), Type.ToLower()));
	EXPECT_EQ(URadudDebugInfo::GetLocatorFilter(), Type.ToLower());
	Driver->Frame(true);
	const TArray<FString> Hits = URadudDebugInfo::FilterLocators(Map, Type);
	EXPECT_TRUE(Driver->ShowedLine(FString::Printf(TEXT("%d hits."), Hits.Num()))) << *Driver->Shown();
	// The filter is static, so it is cleared here; text left in it would shorten the locator list
	// in the next window drawn.
	URadudDebugInfo::SetLocatorFilter(FString());
}

// The whole window for a generated map, through the debug menu as the host runs it: every
// section and node open draws with balanced stacks; "Capture extended info" on the fifth
// placement regenerates the seed and gives that step its details, the others keep the button.
TEST(RadudDebugWindow, CaptureExtendedInfoRegeneratesAndShowsTheStepsDetails)
{
	FLevelGenShippedContent Content;
	ARadudTestRecipeActor::InstallRecipe();
	ARadudTestRecipeActor* Generator = NewObject<ARadudTestRecipeActor>(GetTransientPackage());
	Generator->AddToRoot();
	Generator->CreateRoomInfos(FLevelGenShippedContent::AllRooms());
	// Set before the generation runs, so that the run is recorded into it.
	Generator->DebugInfo = NewObject<URadudDebugInfo>(Generator);
	Generator->SetRandomSeed(3);
	Generator->RunLevelGeneration();
	URadudDebugInfo* Info = Generator->DebugInfo;
	ASSERT_NE(Generator->FinishedMap, nullptr);
	ASSERT_TRUE(FZRNDebugMenu::Get().RegisterImguiFunction(Generator, TEXT("DoDebugImgui")));
	FImGuiHost& Host = FImGuiHost::Get();
	// This host is shared, unlike the fixture's own, so errors are compared with the count found
	// here instead of with zero.
	const int32 Errors = Host.GetStackErrorCount();
	{
		// The inner scope ends the driver before the generator is unregistered and unrooted below.
		FImGuiTestDriver Driver(Host, [] { FZRNDebugMenu::Get().DrawImgui(); });
		const FString Window = Generator->GetName();
		Driver.Frame();
		FImGuiTestDriver::FPath Seeded = FImGuiTestDriver::FPath(Window).Int(3);
		for (const char* Header : {"Final map", "Show summary", "Generation events", "Show all (global) room infos"})
		{
			Driver.SetOpen(FImGuiTestDriver::FPath(Seeded).Str(Header), true);
		}
		Driver.Frame(true, 64);
		EXPECT_TRUE(Driver.ShowedLine(TEXT("Random seed: 3"))) << *Driver.Shown();
		EXPECT_TRUE(Driver.ShowedLine(URadudDebugInfo::DescribeMapCounts(Info->FinalMap)));
		EXPECT_TRUE(Driver.Shown().Contains(TEXT("Capture extended info")));
		EXPECT_TRUE(Driver.Shown().Contains(TEXT("Assign Map Locators 'Enemy'")));
		EXPECT_EQ(Host.GetStackErrorCount(), Errors);

		const TArray<FRadudDebugEventLine> Lines = Info->DescribeEvents();
		const FRadudDebugEventLine* Fourth = FindLine(Lines, TEXT("Add Room Connected (SUCCESS!)"), 4);
		// Only successful placements carry this label, so failed attempts in between do not shift
		// the count.
		const FRadudDebugEventLine* Fifth = FindLine(Lines, TEXT("Add Room Connected (SUCCESS!)"), 5);
		ASSERT_TRUE(Fourth && Fifth);
		for (const FRadudDebugEventLine& Line : Lines)
		{
			// Phases are open from the start, so only the retry nodes around the fifth step need
			// opening for its button to be drawn and clickable.
			const bool bAround = (Line.Code == RadudDebugEvent::RetryStart) && Line.Position < Fifth->Position && Fifth->Position < Line.EndPosition;
			if (bAround)
			{
				Driver.SetOpen(EventPath(Window, *Info, Line), true);
			}
		}
		const FImGuiTestDriver::FPath FifthNode = EventPath(Window, *Info, *Fifth);
		Driver.SetOpen(FifthNode, true);
		Driver.SetOpen(EventPath(Window, *Info, *Fourth), true);
		// Counted before the click, which runs the generation again.
		const int32 MapRooms = Info->FinalMap->Rooms.Num();
		ASSERT_TRUE(Driver.Click(FImGuiTestDriver::FPath(FifthNode).Str("Capture extended info")));
		// Captures are keyed by stream position. The same seed replays the same events, so the
		// position taken from the lines read before the click still names the same step.
		ASSERT_NE(Info->DataCaptureInfo.Find(Fifth->Position), nullptr) << "the click regenerated the seed and captured the step";
		EXPECT_EQ(Info->DataCaptureInfo.Num(), 1);
		// Asking also takes the request, so false means the regeneration run by the click had
		// already used it up.
		EXPECT_FALSE(Info->ConsumeRegenerateRequest()) << "the request was taken by that regeneration";

		const URadudDebugCaptureInfo* Capture = Info->DataCaptureInfo[Fifth->Position];
		Driver.Frame(true);
		const FString Shown = Driver.Shown();
		EXPECT_TRUE(Shown.Contains(URadudDebugInfo::DescribeRuleResults(Capture->CaptureRulesMapDoor[0].RuleDescription, Capture->CaptureRulesMapDoor[0].SelectedMapDoors.Num())))
			<< *Shown;
		EXPECT_TRUE(Shown.Contains(TEXT("Selected map door: ") + URadudDebugInfo::DescribeMapDoor(Capture->CaptureMap, Capture->SelectedMapDoor)));
		EXPECT_TRUE(Shown.Contains(TEXT("Selected room: ") + Capture->SelectedRoom));
		EXPECT_TRUE(Shown.Contains(FString::Printf(TEXT("Selected room door: %d"), Capture->SelectedRoomDoor)));
		int32 Buttons = 0;
		// Each search resumes one character past the last hit, since starting at the hit itself
		// would find it again and never end.
		for (int32 At = Shown.Find(TEXT("Capture extended info")); At != INDEX_NONE; At = Shown.Find(TEXT("Capture extended info"), ESearchCase::CaseSensitive, ESearchDir::FromStart, At + 1))
		{
			++Buttons;
		}
		EXPECT_EQ(Buttons, 1) << "the fourth step keeps its button";

		// The map as the step found it, drawn under the step.
		const FImGuiTestDriver::FPath ShowMap = FImGuiTestDriver::FPath(FifthNode).Ptr(Capture).Str("Show map");
		ASSERT_TRUE(Driver.Click(ShowMap));
		Driver.Frame(true);
		EXPECT_TRUE(Capture->GuiShowMap);
		// The capture holds the map from the time of the fifth placement, before the later rooms
		// were added, so it must be smaller than the final one.
		EXPECT_LT(Capture->CaptureMap->Rooms.Num(), MapRooms);
		EXPECT_TRUE(Driver.ShowedLine(URadudDebugInfo::DescribeMapCounts(Capture->CaptureMap))) << *Driver.Shown();
		EXPECT_EQ(Host.GetStackErrorCount(), Errors);
	}
	// Unregistered while still rooted, because the menu is a singleton that outlives this test and
	// would otherwise go on drawing the generator.
	FZRNDebugMenu::Get().UnregisterImgui(Generator);
	Generator->RemoveFromRoot();
}
