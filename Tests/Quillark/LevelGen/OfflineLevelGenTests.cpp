// Offline generation: the work a level-gen table asks for, run map by map through a generator
// into the layout cache, one batch file per flag and template folder.
#include "CoreMinimal.h"
#include "Async/GameThreadTasks.h"
#include "Containers/Ticker.h"
#include "Engine/DataTable.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/Util/AlienForestLevelGenInfo.h"
#include "Game/LevelGen/Util/BiolayoutReportCommandlet.h"
#include "Game/LevelGen/Util/OfflineLevelGenManager.h"
#include "HAL/FileManager.h"
#include "LayoutCacheTestTypes.h"
#include "Misc/Paths.h"
#include "Serialization/Archive.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/StrongObjectPtr.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
	// Runs each test in a world of its own with a cache under a private content directory.
	// Generator counters and cache batches are static, so they are reset by hand around each test.
	class FOfflineLevelGenTest : public FGameWorldTest
	{
	protected:
		virtual UClass* GameInstanceClass() const override { return ULayoutCacheTestGameInstance::StaticClass(); }
		virtual UClass* GameModeClass() const override { return ALayoutCacheTestGameMode::StaticClass(); }
		virtual const TCHAR* MapName() const override { return TEXT("OfflineLevelGenTest"); }

		virtual void SetUp() override
		{
			SavedContentDir = FPaths::ProjectContentDir();
			// The process id keeps test processes that run side by side out of each other's files.
			ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("OfflineLevelGen"), FString::FromInt(::getpid()), TEXT("Game"));
			FPaths::SetProjectContentDir(ContentDir + TEXT("/"));
			// The content directory is swapped before the world is set up, so that nothing started
			// there sees the real one.
			FGameWorldTest::SetUp();
			// These are static and would keep what an earlier test set; Passes must start at 0 for
			// the counts below to hold.
			AOfflineAlienForestGenerator::TemplateCount = 3;
			AOfflineAlienForestGenerator::bNoRooms = false;
			AOfflineAlienForestGenerator::Passes = 0;
			Manager = World->SpawnActor<AOfflineLevelGenManager>();
			Manager->bAutomaticMode = false;
		}

		virtual void TearDown() override
		{
			// Batches still held in the static cache would otherwise reach the next test, whose
			// folders they do not belong to.
			ULevelGenCache::AccumulatingFolder.Empty();
			ULevelGenCache::AccumulatingSeeds.Empty();
			ULevelGenCache::AccumulatingLevelDatas.Empty();
			ULevelGenCache::UnwrittenBatches.Empty();
			FGameWorldTest::TearDown();
			FPaths::SetProjectContentDir(SavedContentDir);
			// ContentDir ends in Game, so its parent is the folder named after the process id; the
			// whole of it goes.
			IFileManager::Get().DeleteDirectory(*FPaths::GetPath(ContentDir), false, true);
		}

		// A config of AlienForest made by the test generator, its table one row of NumberOfMaps
		// maps with ChaserIntro generated either way.
		UBiomeConfig* MakeConfig(int32 NumberOfMaps)
		{
			UBiomeConfig* Config = NewObject<UBiomeConfig>(GetTransientPackage());
			Config->Biome = EBiome::AlienForest;
			Config->LevelGeneratorClass = AOfflineAlienForestGenerator::StaticClass();
			UDataTable* Table = NewObject<UDataTable>(Config);
			Table->RowStruct = FAlienForestLevelGenInfo::StaticStruct();
			FAlienForestLevelGenInfo Row;
			Row.NumberOfMaps = NumberOfMaps;
			Row.ChaserIntro = EFlagOption::EBoth;
			Table->AddRow(TEXT("Row"), Row);
			Config->LevelGenInfoTable = Table;
			// The strong pointer keeps the config from garbage collection while the test steps
			// through many frames.
			Kept.Emplace(Config);
			return Config;
		}

		// Frames until the manager has no generator and no work left (false: it never got there).
		bool RunToTheEnd()
		{
			// The limit turns a run that hangs into a failed assertion instead of an endless test.
			for (int32 Frame = 0; Frame < 2000; ++Frame)
			{
				// One frame: the core ticker, then the tasks queued for the game thread, then the
				// world, and last the frame counter, so that all three see the same frame number.
				FTSTicker::GetCoreTicker().Tick(1.f / 60.f);
				FGameThreadTasks::Pump();
				Step();
				++GFrameCounter;
				// Both conditions are needed: patterns may still wait when there is no generator,
				// and the last map may still be in work when no pattern is left.
				if (Manager->GetCurrentGenerator() == nullptr && Manager->GetPatterns().Num() == 0)
				{
					return true;
				}
			}
			return false;
		}

		// Each layout file below the cache root, by its path below the root, with its seed count.
		TMap<FString, int32> LayoutFiles() const
		{
			TArray<FString> Files;
			const FString Root = ULevelGenCache::GetCacheRoot();
			IFileManager::Get().FindFilesRecursive(Files, *Root, TEXT("*.biolayout"), true, false);
			TMap<FString, int32> Counts;
			for (const FString& File : Files)
			{
				TArray<uint32> Seeds;
				ULevelGenCache::ReadLevelSeeds(File, Seeds);
				// Cuts the root and the slash after it: with root /c, the file
				// /c/gen/0/a.biolayout is listed as gen/0/a.biolayout.
				Counts.Add(File.RightChop(Root.Len() + 1), Seeds.Num());
			}
			return Counts;
		}

		FString SavedContentDir;
		FString ContentDir;
		AOfflineLevelGenManager* Manager = nullptr;
		TArray<TStrongObjectPtr<UObject>> Kept;
	};
}

TEST(OfflineLevelGenFlags, EachBothFlagDoublesTheCombinationsAndFlagsSetOnJoinEveryOne)
{
	FAlienForestLevelGenInfo Row;
	EXPECT_EQ(FLevelGenInfoBase::GetFlagCombinations(Row), TArray<TArray<FName>>({{}})) << "no flag: one combination";
	Row.BladeIntro = true;
	Row.ChaserIntro = EFlagOption::EBoth;
	Row.AltFireIntroduced = EFlagOption::EBoth;
	Row.HouseKeyFound = EFlagOption::ETrue;
	const FName Blade(TEXT("BladeIntro"));
	const FName Chaser(TEXT("ChaserIntro"));
	const FName AltFire(TEXT("AltFireIntroduced"));
	const FName HouseKey(TEXT("HouseKeyFound"));
	// Two EBoth flags give 2 x 2 = 4 combinations, counted down from both on to both off, with the
	// first flag changing slowest. The flags that are simply on follow the EBoth ones in every
	// combination.
	EXPECT_EQ(FLevelGenInfoBase::GetFlagCombinations(Row),
		TArray<TArray<FName>>({{Chaser, AltFire, Blade, HouseKey}, {Chaser, Blade, HouseKey}, {AltFire, Blade, HouseKey}, {Blade, HouseKey}}));
}

// One EBoth flag and a generator of 3 templates: 2 patterns of 5 maps for each template, 30 maps
// in 6 folders.
TEST_F(FOfflineLevelGenTest, ATableRowFillsOneBatchOfItsMapsPerFlagAndTemplateFolder)
{
	Manager->BiomeConfigs = {MakeConfig(5)};
	EXPECT_EQ(Manager->InitializeOfflineLevelGenManager(), TArray<EBiome>({EBiome::AlienForest}));
	EXPECT_EQ(Manager->GetPatterns().Num(), 0) << "not automatic: the tables wait to be added";
	Manager->AddGenerationPatternsFromTable(Manager->BiomeConfigs[0]->LevelGenInfoTable);
	// One pattern with ChaserIntro and one without; the three templates do not make patterns of
	// their own.
	ASSERT_EQ(Manager->GetPatterns().Num(), 2);
	Manager->KickoffOfflineGeneration();
	ASSERT_TRUE(RunToTheEnd());
	// 2 patterns x 3 templates x 5 maps, with one pass for each map, so a retry would show here as
	// a higher number.
	EXPECT_EQ(AOfflineAlienForestGenerator::Passes, 30);
	const TMap<FString, int32> Files = LayoutFiles();
	EXPECT_EQ(Files.Num(), 6);
	TSet<FString> Folders;
	for (const TPair<FString, int32>& File : Files)
	{
		// Five seeds in each file mean that a folder's maps were gathered into one batch, not
		// written one by one.
		EXPECT_EQ(File.Value, 5) << TCHAR_TO_UTF8(*File.Key);
		Folders.Add(FPaths::GetPath(File.Key));
	}
	// Six files in six different folders leave one file to a folder.
	EXPECT_EQ(Folders.Num(), 6) << "each flag string with templates 0, 1 and 2";
	EXPECT_TRUE(Manager->HaveAllBatchesBeenWritten());
}

TEST_F(FOfflineLevelGenTest, AMapWithoutRoomsIsGivenUpAfterTenTriesAndTheRunStillEnds)
{
	AOfflineAlienForestGenerator::TemplateCount = 0;
	AOfflineAlienForestGenerator::bNoRooms = true;
	Manager->BiomeConfigs = {MakeConfig(1)};
	Manager->InitializeOfflineLevelGenManager();
	Manager->AddGenerationPatternRaw(EBiome::AlienForest, 2, {}, false);
	Manager->AddGenerationPatternRaw(EBiome::Swamp, 2, {}, false);
	ASSERT_EQ(Manager->GetPatterns().Num(), 1) << "no generator class for the Swamp";
	Manager->KickoffOfflineGeneration();
	ASSERT_TRUE(RunToTheEnd());
	// 2 maps x 10 tries. The count also shows that the Swamp pattern was dropped when added and
	// cost no tries.
	EXPECT_EQ(AOfflineAlienForestGenerator::Passes, 20);
	EXPECT_EQ(LayoutFiles().Num(), 0);
}

TEST_F(FOfflineLevelGenTest, AnAutomaticRunQuitsAndFailsWhenABatchCouldNotBeWritten)
{
	Manager->bAutomaticMode = true;
	// BiomeConfigs is still empty here, which leaves an automatic run with nothing to do; that
	// counts as success, status 0.
	Manager->InitializeOfflineLevelGenManager();
	EXPECT_TRUE(IsEngineExitRequested()) << "no configs: it quits at once";
	EXPECT_EQ(GetEngineExitStatus(), 0);

	// A batch that never reaches its folder: a file stands where the folder would be.
	const FString Blocked = ULevelGenCache::GetCacheRoot() / TEXT("Blocked");
	IFileManager::Get().MakeDirectory(*ULevelGenCache::GetCacheRoot(), true);
	TUniquePtr<FArchive>(IFileManager::Get().CreateFileWriter(*Blocked))->Close();
	// A batch of one seed, 7, and its three bytes of data. Its folder would have to lie below
	// Blocked, which is a file, so every attempt to write it fails.
	ULevelGenCache::UnwrittenBatches.Add({Blocked / TEXT("000000000000"), {7}, {{1, 2, 3}}});
	Manager->InitializeOfflineLevelGenManager();
	EXPECT_EQ(GetEngineExitStatus(), 1);
	EXPECT_FALSE(Manager->HaveAllBatchesBeenWritten());
	// The exit status belongs to the process, so the 1 is replaced by 0 and does not outlast this
	// test.
	RequestEngineExitWithStatus(TEXT("test"), 0);
}

// A layout file of the given seeds in a folder below the cache root.
static void WriteLayouts(const FString& Folder, const TCHAR* Name, const TArray<uint32>& Seeds)
{
	const FString Path = ULevelGenCache::GetCacheRoot() / Folder / Name;
	// The writer needs its folder, so that is made first; folders of an earlier run may already
	// stand there.
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true);
	TUniquePtr<FArchive> Writer(IFileManager::Get().CreateFileWriter(*Path));
	TArray<TArray<uint8>> Blobs;
	// Each seed gets the same three bytes, as the tests that use this look at seeds and not at
	// layout contents.
	Blobs.Init({1, 2, 3}, Seeds.Num());
	ULevelGenCache::WriteBiolayoutFile(Writer.Get(), Seeds, Blobs);
	Writer->Close();
}

// The fixture's run, then the report: every folder matched to the row, the variations counted,
// a seed in two files of one flag variation named, and the table read back from its asset.
TEST_F(FOfflineLevelGenTest, TheReportCountsTheRowsLayoutsByVariationAndNamesSharedSeeds)
{
	Manager->BiomeConfigs = {MakeConfig(5)};
	Manager->InitializeOfflineLevelGenManager();
	Manager->AddGenerationPatternsFromTable(Manager->BiomeConfigs[0]->LevelGenInfoTable);
	Manager->KickoffOfflineGeneration();
	ASSERT_TRUE(RunToTheEnd());
	TArray<FString> FlagFolders;
	IFileManager::Get().FindFiles(FlagFolders, *(ULevelGenCache::GetCacheRoot() / TEXT("Default__OfflineAlienForestGenerator/*")), false, true);
	ASSERT_EQ(FlagFolders.Num(), 2);
	// Sorted so that the extra files go to the same flag folder on each run.
	FlagFolders.Sort();
	const FString Archetype = TEXT("Default__OfflineAlienForestGenerator/") + FlagFolders[0];
	// The two files land in templates 0 and 1 of one flag folder. Seed 7 is in both and makes the
	// conflict; seed 8 appears just in the second.
	WriteLayouts(Archetype / TEXT("0"), TEXT("7-1.biolayout"), {7});
	WriteLayouts(Archetype / TEXT("1"), TEXT("7-2.biolayout"), {7, 8});

	UBiolayoutReportCommandlet* Report = NewObject<UBiolayoutReportCommandlet>();
	Report->ParseDataTable(Manager->BiomeConfigs[0]->LevelGenInfoTable);
	Report->CatalogBiolayoutCache();
	const TArray<FBiolayoutReport> Rows = Report->MakeReportRows();
	ASSERT_EQ(Rows.Num(), 2);
	const FBiolayoutReport& Row = Rows[0];
	EXPECT_EQ(Row.LevelGenRow, FName(TEXT("Row")));
	// 30 generated layouts, then 1 and 2 added by hand. The folders now hold 6, 7, 5, 5, 5 and 5,
	// so the lowest count is 5 and four folders share it.
	EXPECT_EQ(Row.NumLayouts, 33);
	EXPECT_EQ(Row.NumFlagVariations, 2);
	EXPECT_EQ(Row.NumFlagTemplateVariations, 6);
	EXPECT_EQ(Row.LowestVariationCount, 5);
	EXPECT_EQ(Row.LowestVariations.Num(), 4) << "the two folders with more are left out";
	// Sorted before comparing, so the test does not depend on the order in which conflicts are
	// found.
	TArray<FString> Conflicts = Row.SeedConflicts;
	Conflicts.Sort();
	EXPECT_EQ(Conflicts, TArray<FString>({TEXT("7-1.biolayout"), TEXT("7-2.biolayout")}));
	// The last row gathers layouts that match no table row. It is present even with nothing to
	// gather, and then names no lowest variations.
	EXPECT_EQ(Rows[1].LevelGenTable, TEXT("Unmatched Layouts"));
	EXPECT_EQ(Rows[1].NumLayouts, 0);
	EXPECT_TRUE(Rows[1].LowestVariations.IsEmpty());

	ASSERT_TRUE(Report->CreateBiolayoutReport());
	const UDataTable* Saved = LoadObject<UDataTable>(nullptr, TEXT("/Game/Maps/Generators/OfflineLevelGen/BiolayoutReport.BiolayoutReport"));
	ASSERT_NE(Saved, nullptr);
	// The saved rows are named from 1, so row 1 is Rows[0] and row 2 the unmatched one.
	const FBiolayoutReport* Read = Saved->FindRow<FBiolayoutReport>(TEXT("1"), TEXT("test"));
	ASSERT_NE(Read, nullptr);
	EXPECT_EQ(Read->NumLayouts, 33);
	EXPECT_EQ(Read->SeedConflicts.Num(), 2);
	EXPECT_EQ(Read->LowestVariations, Row.LowestVariations);
	EXPECT_NE(Saved->FindRow<FBiolayoutReport>(TEXT("2"), TEXT("test")), nullptr);

	// This commandlet is a new one and was given no table; it has to look for configs itself, and
	// the private content directory holds none.
	EXPECT_EQ(NewObject<UBiolayoutReportCommandlet>()->Main(FString()), 1) << "no config with a table under the content folder: no report";
}

TEST(BiolayoutReport, ACacheFolderIsOfTheLongestBiomeNameItHolds)
{
	// CitadelPastGenerator contains both Citadel and CitadelPast, and the longer must win. The
	// lower-case entry shows that case is ignored, and a folder that holds no biome name gives
	// NoBiome.
	const TPair<const TCHAR*, EBiome> Cases[] = {
		{TEXT("Default__CitadelPastGenerator"), EBiome::CitadelPast},
		{TEXT("Default__CitadelGenerator"), EBiome::Citadel},
		{TEXT("timelesstower_open_gen"), EBiome::TimelessTower_Open},
		{TEXT("Default__RadudRecipeLevelGenActor"), EBiome::NoBiome},
	};
	for (const TPair<const TCHAR*, EBiome>& Case : Cases)
	{
		EXPECT_EQ(UBiolayoutReportCommandlet::DetermineBiomeOfDirectory(Case.Key), Case.Value) << TCHAR_TO_UTF8(Case.Key);
	}
}
