/*
 * Checks how benchmark samples are taken, averaged, scored, exported and split into zones, how
 * Windows versions are labelled, and how a benchmark ends. Tests that need figures alone use a
 * bare manager with no game instance behind it. The others use a fixture that builds an engine, a
 * game instance, a world and a player, and reaches the manager and the save game through that
 * instance. Processor and graphics loads come from testing hooks that are global, so the fixture
 * clears them after each test.
 */
#include <gtest/gtest.h>

#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "DebugTestTypes.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/BenchmarkStatsGPU.h"
#include "Engine/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Game/Debug/BenchmarkZoneImpactTableRow.h"
#include "Game/Debug/CorvainHardwareStats.h"
#include "Game/Debug/WindowsOSVersionRecord.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "LevelSequence.h"
#include "LevelSequenceActor.h"
#include "LevelSequencePlayer.h"
#include "Misc/App.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UI/CorvainHUD.h"
#include "UObject/Package.h"
#include "World/GameWorldTest.h"

#include <cstdlib>
#include <string>

namespace
{
// The outer is the transient package, so this manager has no game instance to find a save game
// through. Nothing refers to the object, so a test must not collect garbage while it still uses
// it.
UBenchmarkManager* MakeManager()
{
	return NewObject<UBenchmarkManager>(GetTransientPackage());
}

// Replaces the three sample lists and leaves the counts of bound samples alone. The lists may
// differ in length, which the export test makes use of.
void SetSamples(UBenchmarkManager* Manager, TArray<int32> FPS, TArray<int32> GPU, TArray<int32> CPU)
{
	Manager->FPSData = MoveTemp(FPS);
	Manager->GPUData = MoveTemp(GPU);
	Manager->CPUData = MoveTemp(CPU);
}

class BenchmarkWorldTest : public FGameWorldTest
{
protected:
	virtual UClass* GameInstanceClass() const override { return UDebugTestGameInstance::StaticClass(); }

	// As the fixture's start, with the instance's own world context (as a game's instance has), so
	// that the manager, its subobject, reaches the world and the save game through it.
	virtual void SetUp() override
	{
		// An engine is made just when the process has none yet, and it is rooted because a global
		// pointer alone should not be relied on to keep it alive.
		if (GEngine == nullptr)
		{
			OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
			OwnEngine->AddToRoot();
			GEngine = OwnEngine;
		}
		GameInstance = NewObject<UGameInstance>(GetTransientPackage(), GameInstanceClass());
		GameInstance->AddToRoot();
		GameInstance->InitializeStandalone();
		FString Error;
		ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, false);
		// The game mode is chosen through the "game" option of the URL, which SetGameMode reads
		// below.
		const FURL URL(nullptr, *(FString(MapName()) + TEXT("?game=") + GameModeClass()->GetPathName()), TRAVEL_Absolute);
		World = UWorld::CreateWorld(EWorldType::Game, false, FName(MapName()));
		// The context learns of the world before the actors are initialised and play begins, so
		// code running in those steps can already find the world through the game instance.
		GameInstance->GetWorldContext()->SetCurrentWorld(World);
		World->SetGameInstance(GameInstance);
		World->SetGameMode(URL);
		World->InitializeActorsForPlay(URL);
		Host = Player->SpawnPlayActor(URL.ToString(true), Error, World);
		// A fatal failure in SetUp makes the test framework skip the test body, so the tests can
		// use Host without checking it.
		ASSERT_NE(Host, nullptr) << *Error;
		World->BeginPlay();
		Step();
	}

	// Neither this cast nor the one in Save is checked at run time, so GameInstanceClass must keep
	// returning a class derived from UCorvainGameInstance.
	UBenchmarkManager* Manager() const { return static_cast<UCorvainGameInstance*>(GameInstance)->GetBenchmarkManager(); }
	UCorvainSaveGame* Save() const { return static_cast<UCorvainGameInstance*>(GameInstance)->SaveGame; }

	virtual void TearDown() override
	{
		// The hook was given a pointer to CPUTime, a member of this fixture. It has to be cleared
		// before the fixture is destroyed, or later time queries would read freed memory.
		FPlatformTime::SetCPUTimeForTesting(nullptr);
		BenchmarkStatsGPU::FUsageTracker::SetReadingsForTesting({});
		// This SetUp gave the instance its own world context, so it is removed here, while World
		// is still valid and before the base class tears the rest down.
		GEngine->DestroyWorldContext(World);
		FGameWorldTest::TearDown();
	}

	// The processor and graphics loads the hardware figures report from now on.
	void SetLoads(float CPU, float GPU)
	{
		CPUTime.CPUTimePct = CPU;
		// The hook keeps the address and not the value, so a later call changes the reported load
		// by writing to the same member.
		FPlatformTime::SetCPUTimeForTesting(&CPUTime);
		BenchmarkStatsGPU::FUsageTracker::SetReadingsForTesting({GPU, 1500, 60});
		// Tracking starts after the readings have been put in place, so it finds the figures set
		// here.
		Manager()->GetHardwareStats()->StartGpuUsageTracking();
	}

	FCPUTime CPUTime;
};
}

TEST(BenchmarkManager, AveragesScoreAndBoundSharesOfTheSamples)
{
	UBenchmarkManager* Manager = MakeManager();
	// An empty list averages to 0 instead of dividing by its length. For the four values below,
	// (60 + 59 + 61 + 1) / 4 = 45.25.
	EXPECT_EQ(Manager->GetAverage({}), 0.0f);
	EXPECT_EQ(Manager->GetBenchmarkScore(5.0f), 0.0f) << "no frame-rate sample, no score";
	EXPECT_EQ(Manager->GetCPUBoundPercentage(), 0.0f);
	EXPECT_EQ(Manager->GetGPUBoundPercentage(), 0.0f);
	EXPECT_FLOAT_EQ(Manager->GetAverage({60, 59, 61, 1}), 45.25f);

	// Without a save game the preset score stands alone: (0 + 1 - 0.3 + 0.5 + 1) x 60 x 10.
	SetSamples(Manager, {60, 59, 61}, {50, 50, 50}, {30, 30, 30});
	// The bracket comes to 2.2, with the CPU and GPU averages of 30 and 50 entering as 0.3 and
	// 0.5. The 60 is the mean of the three frame rates, so 2.2 x 60 x 10 = 1320.
	EXPECT_FLOAT_EQ(Manager->GetBenchmarkScore(0.0f), 1320.0f);
	Manager->CPUBoundSamples = 1;
	Manager->GPUBoundSamples = 3;
	// One of four bound samples is 0.25. The shares are taken of the bound samples together and
	// not of the three frames recorded, of which 1 would be a third.
	EXPECT_FLOAT_EQ(Manager->GetCPUBoundPercentage(), 0.25f);
	EXPECT_FLOAT_EQ(Manager->GetGPUBoundPercentage(), 0.75f);
	Manager->EmptyAllData();
	EXPECT_EQ(Manager->FPSData.Num(), 0);
	EXPECT_EQ(Manager->CPUBoundSamples + Manager->GPUBoundSamples, 0);
	// A minimum of 100 above a maximum of 0 marks a range that holds no value yet.
	EXPECT_EQ(Manager->DynResMin, 100.0f);
	EXPECT_EQ(Manager->DynResMax, 0.0f);
}

TEST(BenchmarkManager, ExportWritesOneLinePerSampleAfterTheHeader)
{
	UBenchmarkManager* Manager = MakeManager();
	// The cycle counter makes it unlikely that the folder is already there, so the export normally
	// has to create it as well as the file.
	const FString Folder = FPaths::ProjectSavedDir() + TEXT("BenchmarkExport") + FString::FromInt(static_cast<int32>(FPlatformTime::Cycles() % 100000));
	const FString Path = Folder + TEXT("/BenchmarkResult 2026.12.30-04.00.00.csv");
	// The third processor sample has no frame rate or graphics load beside it and gets no line:
	// the file ends after the two complete rows.
	SetSamples(Manager, {60, 59}, {50, 51}, {30, 31, 32});
	ASSERT_TRUE(Manager->ExportBenchmark(Path));
	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Path));
	EXPECT_EQ(Text, FString(TEXT("FPS,GPU,CPU\n60,50,30\n59,51,31\n")));
	EXPECT_FALSE(Manager->ExportBenchmark(FString()));
	IFileManager::Get().DeleteDirectory(*Folder, false, true);

	// The hour, minute and second are padded to two digits, 4:05:06 becoming 04.05.06. Dots stand
	// between them because Windows allows no colon in a file name.
	Manager->ResultsTimeStamp = FDateTime(2026, 12, 30, 4, 5, 6);
	EXPECT_EQ(Manager->GetBenchmarkResultPath(), FPaths::BenchmarkResultsDir() + TEXT("BenchmarkResult 2026.12.30-04.05.06.csv"));
}

TEST(BenchmarkManager, ZoneImpactsComeFromTheTableRowsInOrder)
{
	UBenchmarkManager* Manager = MakeManager();
	UDataTable* Table = NewObject<UDataTable>(GetTransientPackage());
	Table->RowStruct = FBenchmarkZoneImpactTableRow::StaticStruct();
	FBenchmarkZoneImpactTableRow First;
	// The Zone field is set to 7 on purpose unlike the row's position. A zone is looked up by its
	// place in the table, counted from 1, so Forest is zone 1 and asking for zone 7 finds nothing.
	First.Zone = 7;
	FImpactTableRow Impact;
	Impact.ImpactName = FText::FromString(TEXT("Fog"));
	Impact.CPU = 3;
	Impact.GPU = 9;
	// Impacts are counted from 0, unlike zones: the first is left empty so that "Fog" has index 1,
	// and index 2 is the first one past the end.
	First.Impacts = {FImpactTableRow(), Impact};
	Table->AddRow(TEXT("Forest"), First);
	Table->AddRow(TEXT("Caves"), FBenchmarkZoneImpactTableRow());
	Manager->ImpactZonesTable = Table;

	struct FCountCase
	{
		int32 Zone;
		int32 Impacts;
	};
	for (const FCountCase& Case : {FCountCase{1, 2}, FCountCase{2, 0}, FCountCase{0, 0}, FCountCase{3, 0}, FCountCase{-1, 0}, FCountCase{7, 0}})
	{
		EXPECT_EQ(Manager->GetNumberOfImpactsFromZone(Case.Zone), Case.Impacts) << Case.Zone;
	}
	struct FImpactCase
	{
		int32 Zone;
		int32 Index;
		const TCHAR* Name;
		int32 CPU;
		int32 GPU;
	};
	const FImpactCase Cases[] = {
		{1, 1, TEXT("Fog"), 3, 9}, {1, 2, TEXT(""), 0, 0}, {1, -1, TEXT(""), 0, 0}, {0, 0, TEXT(""), 0, 0}, {3, 0, TEXT(""), 0, 0}, {2, 0, TEXT(""), 0, 0},
	};
	for (const FImpactCase& Case : Cases)
	{
		// The outputs start with values that no case expects, so a failed lookup has to clear them
		// to an empty name and zeros; leaving them untouched would fail the test.
		FText Name = FText::FromString(TEXT("stale"));
		int32 CPU = -5;
		int32 GPU = -5;
		Manager->GetImpactFromZoneAtIndex(Case.Zone, Case.Index, Name, CPU, GPU);
		EXPECT_EQ(Name.ToString(), FString(Case.Name)) << Case.Zone << "/" << Case.Index;
		EXPECT_EQ(CPU, Case.CPU);
		EXPECT_EQ(GPU, Case.GPU);
	}

	// A table of another row type has no zones.
	UDataTable* Other = NewObject<UDataTable>(GetTransientPackage());
	Other->RowStruct = FImpactTableRow::StaticStruct();
	Other->AddRow(TEXT("A"), Impact);
	Manager->ImpactZonesTable = Other;
	EXPECT_EQ(Manager->GetNumberOfImpactsFromZone(1), 0);
}

TEST(BenchmarkManager, OperatingSystemLabelsFollowTheVersionRecord)
{
	// Builds a record as if it had been read from the system. bRead separates a version that was
	// read but is not known, which still gets its numbers (4.0, build 1381), from a record that
	// was not read, which gets none.
	auto Record = [](int32 Major, int32 Minor, int32 Build, bool bWorkstation, uint32 Suite = 0)
	{
		FWindowsOSVersionRecord R;
		R.bRead = true;
		R.Major = Major;
		R.Minor = Minor;
		R.Build = Build;
		R.bWorkstation = bWorkstation;
		R.SuiteMask = Suite;
		return R;
	};
	// Takes the record by value and returns the changed copy. Without this step the record has no
	// product information, and Windows 8 below is labelled "(type unknown)".
	auto WithProduct = [](FWindowsOSVersionRecord R, uint32 Product)
	{
		R.bHasProductInfo = true;
		R.ProductType = Product;
		return R;
	};
	// These two flags are not parameters of Record. They are what separates both records from the
	// plain 5.2 server and workstation entries with the same build.
	FWindowsOSVersionRecord R2 = Record(5, 2, 3790, false);
	R2.bServerR2 = true;
	FWindowsOSVersionRecord X64 = Record(5, 2, 3790, true);
	X64.bX64Processor = true;
	struct FCase
	{
		FWindowsOSVersionRecord Record;
		const TCHAR* Text;
	};
	// Where several suite bits are set, the order of the checks decides: Datacenter together with
	// Enterprise is labelled Datacenter. Windows 10 and 11 both report 10.0, so the build tells
	// them apart, 19045 against 22000. An edition code without a text, such as 99, adds nothing to
	// the name.
	const FCase Cases[] = {
		{Record(5, 0, 2195, true), TEXT("Windows 2000 Professional (5.0, build 2195)")},
		{Record(5, 0, 2195, false, FWindowsOSVersionRecord::SuiteDatacenter | FWindowsOSVersionRecord::SuiteEnterprise), TEXT("Windows 2000 Datacenter Server (5.0, build 2195)")},
		{Record(5, 0, 2195, false, FWindowsOSVersionRecord::SuiteEnterprise), TEXT("Windows 2000 Advanced Server (5.0, build 2195)")},
		{Record(5, 0, 2195, false), TEXT("Windows 2000 Server (5.0, build 2195)")},
		{Record(5, 1, 2600, true, FWindowsOSVersionRecord::SuitePersonal), TEXT("Windows XP Home Edition (5.1, build 2600)")},
		{Record(5, 1, 2600, true), TEXT("Windows XP Professional (5.1, build 2600)")},
		{R2, TEXT("Windows Server 2003 R2 (5.2, build 3790)")},
		{Record(5, 2, 3790, false, FWindowsOSVersionRecord::SuiteStorageServer), TEXT("Windows Storage Server 2003 (5.2, build 3790)")},
		{Record(5, 2, 3790, false, FWindowsOSVersionRecord::SuiteHomeServer), TEXT("Windows Home Server (5.2, build 3790)")},
		{X64, TEXT("Windows XP Professional x64 Edition (5.2, build 3790)")},
		{Record(5, 2, 3790, false), TEXT("Windows Server 2003 (5.2, build 3790)")},
		{WithProduct(Record(6, 0, 6000, true), 1), TEXT("Windows Vista Ultimate Edition (6.0, build 6000)")},
		{WithProduct(Record(6, 1, 7600, false), 7), TEXT("Windows Server 2008 R2 Standard Edition (6.1, build 7600)")},
		{Record(6, 2, 9200, true), TEXT("Windows 8 (type unknown) (6.2, build 9200)")},
		{WithProduct(Record(6, 3, 9600, false), 99), TEXT("Windows Server 2012 R2 (6.3, build 9600)")},
		{WithProduct(Record(6, 3, 9600, true), 10), TEXT("Windows 8.1 Enterprise Edition (6.3, build 9600)")},
		{WithProduct(Record(10, 0, 19045, true), 48), TEXT("Windows 10 Professional Edition (10.0, build 19045)")},
		// The suite mask is no version figure: the suffix names the version and the build.
		{WithProduct(Record(10, 0, 22000, true, 0x110), 48), TEXT("Windows 11 Professional Edition (10.0, build 22000)")},
		{WithProduct(Record(10, 0, 20348, false), 8), TEXT("Windows Server 2019 Datacenter Edition (10.0, build 20348)")},
		{WithProduct(Record(10, 0, 25398, false), 12), TEXT("Windows Server 2022 Datacenter Edition (core installation) (10.0, build 25398)")},
		{Record(4, 0, 1381, true), TEXT("Windows (unknown version) (4.0, build 1381)")},
		{FWindowsOSVersionRecord(), TEXT("Windows (unknown version)")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UBenchmarkManager::GetWindowsOSVersionLabel(Case.Record), FString(Case.Text));
	}
}

// Loads are rounded half up; the larger side counts the sample as bound by it, equal loads count
// for neither. A frame of no time gives no sample.
TEST_F(BenchmarkWorldTest, SamplesRoundTheLoadsAndCountTheBoundSide)
{
	struct FCase
	{
		float CPU;
		float GPU;
		int32 RoundedCPU;
		int32 RoundedGPU;
		int32 CPUBound;
		int32 GPUBound;
	};
	// The halves tell the kinds of rounding apart: 40.5 must give 41 and 0.5 must give 1, where
	// rounding half to even would give 40 and 0.
	const FCase Cases[] = {
		{40.4f, 40.5f, 40, 41, 0, 1},
		{50.0f, 50.0f, 50, 50, 0, 0},
		{60.6f, 20.0f, 61, 20, 1, 0},
		{0.4f, 0.5f, 0, 1, 0, 1},
	};
	UBenchmarkManager* Benchmark = Manager();
	for (const FCase& Case : Cases)
	{
		Benchmark->EmptyAllData();
		// PopulateData takes a sample only while this flag is set, as the end of the test shows.
		// The data is emptied for each case so the bound counts start from 0.
		Benchmark->bIsInBenchmark = true;
		SetLoads(Case.CPU, Case.GPU);
		// A frame of 1 / 59.6 s means 59.6 frames a second, which is rounded to 60 as well.
		FApp::SetDeltaTime(1.0 / 59.6);
		Benchmark->PopulateData();
		ASSERT_EQ(Benchmark->FPSData.Num(), 1);
		EXPECT_EQ(Benchmark->FPSData[0], 60);
		EXPECT_EQ(Benchmark->CPUData[0], Case.RoundedCPU) << Case.CPU;
		EXPECT_EQ(Benchmark->GPUData[0], Case.RoundedGPU) << Case.GPU;
		EXPECT_EQ(Benchmark->CPUBoundSamples, Case.CPUBound) << Case.CPU;
		EXPECT_EQ(Benchmark->GPUBoundSamples, Case.GPUBound) << Case.GPU;
		EXPECT_EQ(Benchmark->RAMData.Num(), 1);
		EXPECT_EQ(Benchmark->VRAMData.Num(), 1);
	}
	// A frame time of 0 has no frame rate, since that is its reciprocal. The whole sample is
	// dropped, loads included, so the lists stay equally long at the one entry of the last case.
	FApp::SetDeltaTime(0.0);
	Benchmark->PopulateData();
	EXPECT_EQ(Benchmark->FPSData.Num(), 1);
	EXPECT_EQ(Benchmark->CPUData.Num(), 1);
	Benchmark->bIsInBenchmark = false;
	FApp::SetDeltaTime(1.0 / 60.0);
	Benchmark->PopulateData();
	EXPECT_EQ(Benchmark->FPSData.Num(), 1) << "no sample outside the benchmark";
}

TEST_F(BenchmarkWorldTest, ScoreCountsBloomAndRayTracingOfTheSaveGame)
{
	struct FCase
	{
		bool bBloomDisabled;
		bool bShadows;
		bool bReflections;
		float Score;
	};
	// (preset + 1 + (1 - 0.3 + 0.5) + 1 - 1) x 60 x 10, the preset counting bloom and ray tracing.
	const FCase Cases[] = {{false, false, false, 1920.0f}, {true, false, false, 1320.0f}, {false, true, true, 3120.0f}};
	UBenchmarkManager* Benchmark = Manager();
	SetSamples(Benchmark, {60, 59, 61}, {50, 50, 50}, {30, 30, 30});
	for (const FCase& Case : Cases)
	{
		Save()->bBloomDisabled = Case.bBloomDisabled;
		Save()->bRaytracedShadowsEnabled = Case.bShadows;
		Save()->bRaytracedReflectionsEnabled = Case.bReflections;
		EXPECT_FLOAT_EQ(Benchmark->GetBenchmarkScore(0.0f), Case.Score) << Case.bBloomDisabled << Case.bShadows << Case.bReflections;
	}
}

// A sequence of 15 s at 60 frames a second with marks at ticks 2400 and 4800: zones end at
// frames 6, 12 and 900; each 0.4 s sample stamps at most one boundary, never past the last, and
// the results add the final stamp.
TEST_F(BenchmarkWorldTest, SamplesFollowTheSequenceZones)
{
	// Marks are in ticks and zones in frames: 2400 ticks being frame 6 means 400 ticks to a frame.
	// The end is 15 x 60 = 900.
	ULevelSequence* Sequence = NewObject<ULevelSequence>(GetTransientPackage());
	Sequence->FrameRate = 60.0f;
	Sequence->EndTime = 15.0f;
	Sequence->Marks.Ticks = {2400, 4800};
	ALevelSequenceActor* Actor = World->SpawnActor<ALevelSequenceActor>();
	// The sequence is set before InitializePlayer, which makes the player for the sequence the
	// actor then has.
	Actor->SetSequence(Sequence);
	Actor->InitializePlayer();
	ULevelSequencePlayer* Player = Actor->GetSequencePlayer();
	ASSERT_NE(Player, nullptr);
	SetLoads(30.0f, 50.0f);
	UBenchmarkManager* Benchmark = Manager();
	// Loading starts the playback and prepares the zones: frame 0 is put before the marks and the
	// end after them, and the first stamp is written at once for the start.
	Benchmark->OnBenchmarkLoaded(Player, Sequence);
	EXPECT_TRUE(Benchmark->bIsInBenchmark);
	EXPECT_TRUE(Benchmark->bIsInBenchmarkScene);
	EXPECT_TRUE(Player->IsPlaying());
	EXPECT_EQ(Benchmark->SequenceMarkedFrames, TArray<int32>({0, 6, 12, 900}));
	EXPECT_EQ(Benchmark->DataCaptureZoneIndexStamps, TArray<int32>({0}));

	// 23 frames of 1/60 s are 0.383 s, one frame short of the first sample.
	Step(23);
	EXPECT_EQ(Benchmark->FPSData.Num(), 0) << "the first sample comes after 0.4 s";
	// Together 1023 frames, or 17.05 s, hold 42 whole intervals of 0.4 s. Sampling goes on after
	// the sequence has stopped at 15 s, until the results are shown.
	Step(1000);
	EXPECT_FALSE(Player->IsPlaying());
	const int32 Samples = Benchmark->FPSData.Num();
	EXPECT_EQ(Samples, 42) << "17 s of frames";
	Benchmark->ShowResults();
	EXPECT_FALSE(Benchmark->bIsInBenchmark);
	EXPECT_TRUE(Benchmark->bIsInBenchmarkScene);
	const TArray<int32>& Stamps = Benchmark->DataCaptureZoneIndexStamps;
	ASSERT_EQ(Stamps.Num(), 5) << "the start, three boundaries and the end";
	// The sample with index n is taken at 0.4 x (n + 1) s. Index 0 falls on frame 24, past both
	// frame 6 and frame 12, but stamps just the first of them. Index 36 is at 14.8 s, before the
	// end, so index 37 stamps frame 900.
	EXPECT_EQ(Stamps[1], 0) << "frame 6 is passed by the first sample";
	EXPECT_EQ(Stamps[2], 1) << "frame 12 waits for the next sample";
	EXPECT_EQ(Stamps[3], 37) << "the first sample at 15 s or later (15.2 s)";
	EXPECT_EQ(Stamps[4], Samples - 1);
	// Another second would bring at least two more samples if sampling were still running.
	Step(60);
	EXPECT_EQ(Benchmark->FPSData.Num(), Samples) << "the results stop the sampling";
	EXPECT_EQ(Benchmark->FPSData[0], 60);
	EXPECT_EQ(Benchmark->GPUData[0], 50);
	EXPECT_EQ(Benchmark->CPUData[0], 30);
	EXPECT_EQ(Benchmark->GPUBoundSamples, Samples);
}

// Started from the boot video settings, the end of the benchmark goes back to them: the graphics
// settings are to be made again, and the save game says so.
TEST_F(BenchmarkWorldTest, EndFromTheBootVideoSettingsAsksForTheGraphicsSettingsAgain)
{
	UBenchmarkManager* Benchmark = Manager();
	USaveChangeRecorder* Recorder = NewObject<USaveChangeRecorder>(GetTransientPackage());
	Save()->OnSaveGameDirty.AddDynamic(Recorder, &USaveChangeRecorder::OnSaveGameDirty);
	Save()->bGraphicSettingsDone = true;
	Benchmark->PreviousScreenClass = UWBP_VideoBootSettings_C::StaticClass();
	// The flags are set by hand, so the ending is tested without loading a benchmark level first.
	Benchmark->bIsInBenchmark = true;
	Benchmark->bIsInBenchmarkScene = true;
	// On this path everything is finished when the call returns: both flags are checked without
	// stepping the world, and the save game reports one change.
	Benchmark->EndBenchmark();
	EXPECT_FALSE(Benchmark->bIsInBenchmark);
	EXPECT_FALSE(Benchmark->bIsInBenchmarkScene);
	EXPECT_FALSE(Save()->bGraphicSettingsDone);
	EXPECT_EQ(Recorder->Changes, 1);

	// Announcing with no listener bound must do nothing, and it is not kept for later: the
	// listener bound next counts just the second announcement.
	Benchmark->AnnounceBenchmarkEnd();
	Benchmark->OnBenchmarkEnd.AddDynamic(Recorder, &USaveChangeRecorder::OnBenchmarkEnd);
	Benchmark->AnnounceBenchmarkEnd();
	EXPECT_EQ(Recorder->Ends, 1);
}

// Started from any other screen, the end hides the HUD and fades to black at once; a second later
// the screen fades back in, the HUD shows again and the benchmark is over.
TEST_F(BenchmarkWorldTest, EndFromAnotherScreenFadesOutAndComesBackASecondLater)
{
	// The HUD must be an ACorvainHUD, because the test follows its count of disable requests. It
	// is a count and not a switch, so the end of the benchmark has to take back exactly the one
	// request it made.
	Host->ClientSetHUD(ACorvainHUD::StaticClass());
	ACorvainHUD* HUD = Host->GetHUD<ACorvainHUD>();
	ASSERT_NE(HUD, nullptr);
	Host->Possess(World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator));
	UBenchmarkManager* Benchmark = Manager();
	Benchmark->PreviousScreenClass = UBenchmarkTestScreen::StaticClass();
	Benchmark->bIsInBenchmark = true;
	Benchmark->bIsInBenchmarkScene = true;
	Save()->bGraphicSettingsDone = true;
	Benchmark->EndBenchmark();
	// The scene flag falls at once, while bIsInBenchmark stays set until the second has passed.
	EXPECT_FALSE(Benchmark->bIsInBenchmarkScene);
	EXPECT_EQ(HUD->GetHUDDisableCount(), 1);
	// The fade is read from the camera manager after two frames have been stepped, which lets the
	// new amount take effect.
	Step(2);
	ASSERT_NE(Host->PlayerCameraManager, nullptr);
	EXPECT_FLOAT_EQ(Host->PlayerCameraManager->FadeAmount, 1.0f) << "black, held";
	// 2 + 50 frames are 0.87 s, still short of the second; the 20 that follow make 1.2 s, safely
	// past it.
	Step(50);
	EXPECT_TRUE(Benchmark->bIsInBenchmark) << "not before the second is up";
	Step(20);
	EXPECT_FALSE(Benchmark->bIsInBenchmark);
	EXPECT_EQ(HUD->GetHUDDisableCount(), 0);
	Step(2);
	EXPECT_FLOAT_EQ(Host->PlayerCameraManager->FadeAmount, 0.0f);
	EXPECT_TRUE(Save()->bGraphicSettingsDone) << "only the boot settings' path asks for them again";
}
