/*
 * Exercises data tables and the streamable manager through their public calls. The table tests
 * start from an empty table bound to one row struct, fill it from CSV, JSON or single rows, and
 * check the rows, their order and the problems reported. The streaming tests share a fixture that
 * owns a manager and moves time by hand: a request stays pending through the end of its own frame
 * and completes in the next one, so the tests request, end frames and count delegate calls. Log
 * output is checked by hooking a capturing device into the global log for one scope.
 */
#include "PresentationTestTypes.h"

#include "CoreGlobals.h"
#include "Containers/Ticker.h"
#include "Engine/AssetManager.h"
#include "Engine/DataTable.h"
#include "Engine/StreamableManager.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

namespace
{
	// Built from the source directory fixed at compile time, so the tests find their tables from
	// whatever working directory they run in.
	FString DataTablePath(const TCHAR* File)
	{
		return FString(QUILLARK_SOURCE_DIR) / TEXT("Tests/Engine/Engine/DataTables") / File;
	}

	// Keeps the log lines written while it lives.
	class FWholeLog : public FOutputDevice
	{
	public:
		// GLog is handed a pointer to this object, so the destructor has to take it out again
		// before the object goes.
		FWholeLog() { GLog->AddOutputDevice(this); }
		virtual ~FWholeLog() override { GLog->RemoveOutputDevice(this); }

		// Keeps the text alone; verbosity and category are dropped, so Contains cannot tell a
		// warning from an error.
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(V); }

		bool Contains(const TCHAR* Text) const
		{
			for (const FString& Line : Lines)
			{
				if (Line.Contains(Text))
				{
					return true;
				}
			}
			return false;
		}

		TArray<FString> Lines;
	};

	// The row struct has to be set before rows are read: a table without one reports a problem
	// even for well-formed CSV.
	UDataTable* MakeComboTable()
	{
		UDataTable* Table = NewObject<UDataTable>();
		Table->RowStruct = FTestKillComboRow::StaticStruct();
		return Table;
	}
}

TEST(DataTableTest, ATableReadFromOurFilesKeepsFileOrder)
{
	// Both formats go through the same checks, so the two files must describe the same leading
	// rows.
	for (const TCHAR* File : {TEXT("KillCombos.csv"), TEXT("KillCombos.json")})
	{
		UDataTable* Table = MakeComboTable();
		TArray<FString> Problems;
		ASSERT_TRUE(Table->ImportFromFile(DataTablePath(File), &Problems)) << File;
		EXPECT_TRUE(Problems.IsEmpty()) << File;
		ASSERT_GE(Table->GetNumRows(), 2) << File;
		// Triple (3 kills) stands before Double (2 kills), which is neither name order nor rising
		// kill count, so a table that sorted its rows would fail here.
		EXPECT_EQ(Table->GetRowNames()[0], FName(TEXT("Triple"))) << File;
		EXPECT_EQ(Table->GetRowNames()[1], FName(TEXT("Double"))) << File;

		const FTestKillComboRow* Triple = Table->FindRow<FTestKillComboRow>(TEXT("Triple"), TEXT("test"));
		ASSERT_NE(Triple, nullptr) << File;
		EXPECT_EQ(Triple->KillCount, 3);
		EXPECT_EQ(Triple->Multiplier, 1.5f);
		EXPECT_TRUE(Triple->bAnnounce);
		TArray<FTestKillComboRow*> Rows;
		Table->GetAllRows(TEXT("test"), Rows);
		EXPECT_EQ(Rows.Num(), Table->GetNumRows());
		// GetAllRows follows the order of GetRowNames: index 1 is Double, with 2 kills.
		EXPECT_EQ(Rows[1]->KillCount, 2);
	}
	UDataTable* Csv = MakeComboTable();
	Csv->ImportFromFile(DataTablePath(TEXT("KillCombos.csv")));
	// The label holds a comma, so the reader must not split a quoted CSV field there.
	EXPECT_EQ(Csv->FindRow<FTestKillComboRow>(TEXT("Triple"), TEXT("test"))->Label, TEXT("Triple, kill"));
	UDataTable* Json = MakeComboTable();
	Json->ImportFromFile(DataTablePath(TEXT("KillCombos.json")));
	EXPECT_EQ(Json->FindRow<FTestKillComboRow>(TEXT("Double"), TEXT("test"))->Tags, (TArray<FString>{TEXT("a"), TEXT("b")}));
}

TEST(DataTableTest, AnotherRowStructYieldsNoneAndNamesTheContext)
{
	UDataTable* Table = MakeComboTable();
	Table->ImportFromFile(DataTablePath(TEXT("KillCombos.csv")));
	// Attached after the import, so only lines written by the lookups below are kept.
	FWholeLog Log;
	TArray<FTestOtherRow*> Rows;
	// The table holds FTestKillComboRow; asking for another struct must give nothing rather than
	// read the row memory as the wrong type.
	Table->GetAllRows(TEXT("Kill combo info"), Rows);
	EXPECT_TRUE(Rows.IsEmpty());
	EXPECT_EQ(Table->FindRow<FTestOtherRow>(TEXT("Triple"), TEXT("Kill combo info")), nullptr);
	EXPECT_TRUE(Log.Contains(TEXT("Kill combo info")));
	EXPECT_EQ(Table->FindRow<FTestKillComboRow>(TEXT("Missing"), TEXT("test"), false), nullptr);
}

TEST(DataTableTest, BadRowsAreLeftOutWithOneErrorEachAndTheRestIsKept)
{
	UDataTable* Table = MakeComboTable();
	TArray<FString> Problems;
	// The import still returns true with faulty rows: success means that the file could be read as
	// a table, and the faults are found in Problems.
	ASSERT_TRUE(Table->ImportFromFile(DataTablePath(TEXT("KillCombosWithFaults.csv")), &Problems));
	EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{TEXT("Single"), TEXT("Double")}));
	// The first "Single" is kept.
	EXPECT_EQ(Table->FindRow<FTestKillComboRow>(TEXT("Single"), TEXT("test"))->KillCount, 1);
	// Stops the test on another count, because the loop below uses the index of a problem to read
	// Expected, which has five entries.
	ASSERT_EQ(Problems.Num(), 5);
	// Problems come in file order, so each one is compared with the text at the same index.
	const TCHAR* Expected[] = {TEXT("row 1: column 'Colour'"), TEXT("row 3 ('Broken')"), TEXT("row 5 ('Single')"), TEXT("row 6 (''): no row name"), TEXT("row 7 ('Quad')")};
	for (int32 Index = 0; Index < Problems.Num(); ++Index)
	{
		EXPECT_TRUE(Problems[Index].Contains(TEXT("KillCombosWithFaults.csv"))) << *Problems[Index];
		EXPECT_TRUE(Problems[Index].Contains(Expected[Index])) << *Problems[Index];
	}
}

TEST(DataTableTest, MissingOrMalformedFilesFailClearly)
{
	struct FCase
	{
		const TCHAR* File;
		const TCHAR* Problem;
	};
	const FCase Cases[] = {{TEXT("NoSuchTable.csv"), TEXT("cannot be read")}, {TEXT("Malformed.json"), TEXT("not a JSON array")}};
	for (const FCase& Case : Cases)
	{
		UDataTable* Table = MakeComboTable();
		// A row is put in first to show that a failed import empties the table instead of leaving
		// the former rows behind.
		Table->AddRow(TEXT("Stale"), FTestKillComboRow());
		TArray<FString> Problems;
		EXPECT_FALSE(Table->ImportFromFile(DataTablePath(Case.File), &Problems)) << Case.File;
		ASSERT_EQ(Problems.Num(), 1) << Case.File;
		EXPECT_TRUE(Problems[0].Contains(Case.File)) << *Problems[0];
		EXPECT_TRUE(Problems[0].Contains(Case.Problem)) << *Problems[0];
		EXPECT_EQ(Table->GetNumRows(), 0) << Case.File;
	}
	UDataTable* NoStruct = NewObject<UDataTable>();
	// CreateTableFromCSVString returns its problems, so an empty array means success and a filled
	// one, as here, failure.
	EXPECT_FALSE(NoStruct->CreateTableFromCSVString(TEXT("Name,KillCount\nA,1\n")).IsEmpty());
}

TEST(DataTableTest, AddedRowsAreCopiesInAddOrder)
{
	UDataTable* Table = MakeComboTable();
	FTestKillComboRow Row;
	Row.KillCount = 5;
	Table->AddRow(TEXT("Five"), Row);
	Row.KillCount = 6;
	Table->AddRow(TEXT("Six"), Row);
	// Changing the caller's row after both adds must not reach the table: Five still reads 5.
	Row.KillCount = 0;
	EXPECT_EQ(Table->FindRow<FTestKillComboRow>(TEXT("Five"), TEXT("test"))->KillCount, 5);
	EXPECT_EQ(Table->GetRowNames(), (TArray<FName>{TEXT("Five"), TEXT("Six")}));
	Table->RemoveRow(TEXT("Five"));
	EXPECT_EQ(Table->GetNumRows(), 1);
}

class FStreamableManagerTest : public ::testing::Test
{
protected:
	// One engine frame as far as streaming goes: the core ticker, then the next frame number.
	void EndFrame()
	{
		// The counter moves only after the tick, so the first tick after a request still sees the
		// frame number under which it was made. That is why a load needs two calls: the first ends
		// the request's own frame, the second completes it.
		FTSTicker::GetCoreTicker().Tick(0.016f);
		++GFrameCounter;
	}

	// The test framework builds a new fixture for each test, so requests left pending in one do
	// not reach the next.
	FStreamableManager Manager;
};

TEST_F(FStreamableManagerTest, AnAsyncLoadCompletesOnceOnTheNextFrame)
{
	// The asset already exists in memory, so its path resolves without any content on disk; the
	// load must still not complete inside the request.
	UTestMontageListener* Asset = NewObject<UTestMontageListener>(GetTransientPackage(), TEXT("StreamedAsset"));
	int32 Calls = 0;
	TSharedPtr<FStreamableHandle> Handle = Manager.RequestAsyncLoad(FSoftObjectPath(Asset), FStreamableDelegate::CreateLambda([&Calls]() { ++Calls; }), AsyncLoadHighPriority, false, false, TEXT("Suit"));
	EXPECT_EQ(Calls, 0);
	EXPECT_TRUE(Handle->IsLoadingInProgress());
	EXPECT_EQ(Handle->GetDebugName(), TEXT("Suit"));
	// Processing by hand within the frame of the request completes nothing either.
	Manager.ProcessPendingRequests();
	EXPECT_EQ(Calls, 0);

	// The frame of the request ends without it; the next one completes it.
	EndFrame();
	EXPECT_EQ(Calls, 0);
	EndFrame();
	EXPECT_EQ(Calls, 1);
	EXPECT_TRUE(Handle->HasLoadCompleted());
	EXPECT_EQ(Handle->GetLoadedAsset(), Asset);
	// One more frame shows that the delegate does not run again and that the request has left the
	// pending list.
	EndFrame();
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(Manager.GetNumPendingRequests(), 0);
}

TEST_F(FStreamableManagerTest, WaitingCompletesALoadAtOnceAndItsDelegateRunsOnlyThen)
{
	UTestMontageListener* Asset = NewObject<UTestMontageListener>(GetTransientPackage(), TEXT("WaitedAsset"));
	int32 Calls = 0;
	TSharedPtr<FStreamableHandle> Handle = Manager.RequestAsyncLoad(FSoftObjectPath(Asset), FStreamableDelegate::CreateLambda([&Calls]() { ++Calls; }));
	// A second request for the same asset has its own handle, so waiting on the first must leave
	// this one in progress.
	TSharedPtr<FStreamableHandle> Other = Manager.RequestAsyncLoad(FSoftObjectPath(Asset));
	EXPECT_TRUE(Handle->WaitUntilComplete());
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(Handle->GetLoadedAsset(), Asset);
	EXPECT_TRUE(Other->IsLoadingInProgress()) << "only the waited load completes";
	// Waiting on a completed load returns true at once and does not run the delegate a second
	// time.
	EXPECT_TRUE(Handle->WaitUntilComplete());
	EndFrame();
	EndFrame();
	EXPECT_EQ(Calls, 1);
	EXPECT_TRUE(Other->HasLoadCompleted());

	TSharedPtr<FStreamableHandle> Cancelled = Manager.RequestAsyncLoad(FSoftObjectPath(Asset));
	Cancelled->CancelHandle();
	// A cancelled load can never complete, so waiting reports false.
	EXPECT_FALSE(Cancelled->WaitUntilComplete());
}

TEST_F(FStreamableManagerTest, CancelledLoadsGoneObjectsAndMissingPaths)
{
	int32 CancelledCalls = 0;
	TSharedPtr<FStreamableHandle> Cancelled = Manager.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Missing.Missing")), FStreamableDelegate::CreateLambda([&CancelledCalls]() { ++CancelledCalls; }));
	Cancelled->CancelHandle();

	UTestMontageListener* Gone = NewObject<UTestMontageListener>();
	UTestMontageListener* Alive = NewObject<UTestMontageListener>();
	// Two delegates bound to objects, one of which is marked as garbage before the load completes:
	// only the living one may be called. Marking frees nothing by itself and no collection runs
	// here, so Gone->Pings can still be read below.
	Manager.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Missing.Missing")), FStreamableDelegate::CreateUObject(Gone, &UTestMontageListener::Ping));
	Manager.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Missing.Missing")), FStreamableDelegate::CreateUObject(Alive, &UTestMontageListener::Ping));
	Gone->MarkAsGarbage();

	int32 MissingCalls = 0;
	// A path that leads to nothing still completes and runs its delegate once. Completion
	// therefore does not mean that there is an asset, and callers have to check GetLoadedAsset for
	// null.
	TSharedPtr<FStreamableHandle> Missing = Manager.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Nothing/Here.Here")), FStreamableDelegate::CreateLambda([&MissingCalls]() { ++MissingCalls; }));
	EndFrame();
	EndFrame();
	EXPECT_EQ(CancelledCalls, 0);
	EXPECT_TRUE(Cancelled->WasCanceled());
	EXPECT_FALSE(Cancelled->HasLoadCompleted());
	EXPECT_EQ(MissingCalls, 1);
	EXPECT_EQ(Gone->Pings, 0);
	EXPECT_EQ(Alive->Pings, 1);
	EXPECT_TRUE(Missing->HasLoadCompleted());
	EXPECT_EQ(Missing->GetLoadedAsset(), nullptr);
}

TEST_F(FStreamableManagerTest, HigherPrioritiesCompleteFirstThenRequestOrder)
{
	TArray<int32> Order;
	for (const int32 Priority : {0, 100, 0, 50})
	{
		// Priority is captured by value because the delegate runs after the loop variable is gone.
		Manager.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/A.A")), FStreamableDelegate::CreateLambda([&Order, Priority]() { Order.Add(Priority); }), Priority);
	}
	EndFrame();
	EndFrame();
	// Requested as 0, 100, 0, 50 and completed as 100, 50, 0, 0.
	EXPECT_EQ(Order, (TArray<int32>{100, 50, 0, 0}));
	EXPECT_EQ(&UAssetManager::GetStreamableManager(), &UAssetManager::Get().GetStreamableManager());
}

// The CSV a table writes reads back as the same rows, commas, quotes and arrays included.
TEST(DataTableTest, ATablesCSVReadsBackAsTheSameRows)
{
	UDataTable* Table = MakeComboTable();
	ASSERT_TRUE(Table->ImportFromFile(DataTablePath(TEXT("KillCombos.json"))));
	FTestKillComboRow Quoted;
	// Quotes and a comma in the label, and a comma inside one tag, are the characters that would
	// split or end a field if the writer did not escape them.
	Quoted.Label = TEXT("a \"quoted\", label");
	Quoted.Tags = {TEXT("x,y"), TEXT("z")};
	Table->AddRow(TEXT("Quoted"), Quoted);
	UDataTable* Read = MakeComboTable();
	EXPECT_TRUE(Read->CreateTableFromCSVString(Table->GetTableAsCSV()).IsEmpty());
	ASSERT_EQ(Read->GetRowNames(), Table->GetRowNames());
	const FTestKillComboRow* Back = Read->FindRow<FTestKillComboRow>(TEXT("Quoted"), TEXT("test"));
	ASSERT_NE(Back, nullptr);
	EXPECT_EQ(Back->Label, Quoted.Label);
	EXPECT_EQ(Back->Tags, Quoted.Tags);
	EXPECT_EQ(Read->FindRow<FTestKillComboRow>(TEXT("Triple"), TEXT("test"))->Multiplier, 1.5f);
}

// A table kept as a content asset reads its rows file when it loads, only from below the content
// folder.
TEST(DataTableTest, ARowsFileIsReadOnLoadOnlyFromBelowTheContentFolder)
{
	// The content folder is a setting of the whole process, so it is put back at the end. The
	// checks in between use EXPECT, since a failing ASSERT would return before that.
	const FString SavedContentDir = FPaths::ProjectContentDir();
	FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) / TEXT("Tests/Engine/Engine/"));
	// Each path comes with the row count it should give. The second and third lead back to the
	// same existing file as the first, so they are refused for their ".." parts and not because
	// nothing is there.
	const TPair<const TCHAR*, int32> Cases[] = {
		{TEXT("DataTables/KillCombos.csv"), 2},
		{TEXT("DataTables/../DataTables/KillCombos.csv"), 0},
		{TEXT("../Engine/DataTables/KillCombos.csv"), 0},
		{TEXT("/etc/passwd"), 0},
	};
	for (const TPair<const TCHAR*, int32>& Case : Cases)
	{
		UDataTable* Table = MakeComboTable();
		Table->RowsFile = Case.Key;
		Table->PostLoad();
		// Counts above 2 are taken as 2, so the file may grow: 3 rows compare as 2, while 0 and 1
		// stay as they are.
		EXPECT_EQ(Table->GetNumRows() >= 2 ? 2 : Table->GetNumRows(), Case.Value) << TCHAR_TO_UTF8(Case.Key);
	}
	FPaths::SetProjectContentDir(SavedContentDir);
}
