// Offline generation: the work a level-gen table asks for, run map by map through a generator
// into the layout cache, one batch file per flag and template folder.
#include "CoreMinimal.h"
#include "Async/GameThreadTasks.h"
#include "Containers/Ticker.h"
#include "Engine/DataTable.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/Util/AlienForestLevelGenInfo.h"
#include "Game/LevelGen/Util/OfflineLevelGenManager.h"
#include "HAL/FileManager.h"
#include "LayoutCacheTestTypes.h"
#include "Misc/Paths.h"
#include "UObject/StrongObjectPtr.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
	class FOfflineLevelGenTest : public FGameWorldTest
	{
	protected:
		virtual UClass* GameInstanceClass() const override { return ULayoutCacheTestGameInstance::StaticClass(); }
		virtual UClass* GameModeClass() const override { return ALayoutCacheTestGameMode::StaticClass(); }
		virtual const TCHAR* MapName() const override { return TEXT("OfflineLevelGenTest"); }

		virtual void SetUp() override
		{
			SavedContentDir = FPaths::ProjectContentDir();
			ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("OfflineLevelGen"), FString::FromInt(::getpid()), TEXT("Game"));
			FPaths::SetProjectContentDir(ContentDir + TEXT("/"));
			FGameWorldTest::SetUp();
			AOfflineTestGenerator::TemplateCount = 3;
			AOfflineTestGenerator::bNoRooms = false;
			AOfflineTestGenerator::Passes = 0;
			Manager = World->SpawnActor<AOfflineLevelGenManager>();
			Manager->bAutomaticMode = false;
		}

		virtual void TearDown() override
		{
			ULevelGenCache::AccumulatingFolder.Empty();
			ULevelGenCache::AccumulatingSeeds.Empty();
			ULevelGenCache::AccumulatingLevelDatas.Empty();
			ULevelGenCache::UnwrittenBatches.Empty();
			FGameWorldTest::TearDown();
			FPaths::SetProjectContentDir(SavedContentDir);
			IFileManager::Get().DeleteDirectory(*FPaths::GetPath(ContentDir), false, true);
		}

		// A config of AlienForest made by the test generator, its table one row of NumberOfMaps
		// maps with ChaserIntro generated either way.
		UBiomeConfig* MakeConfig(int32 NumberOfMaps)
		{
			UBiomeConfig* Config = NewObject<UBiomeConfig>(GetTransientPackage());
			Config->Biome = EBiome::AlienForest;
			Config->LevelGeneratorClass = AOfflineTestGenerator::StaticClass();
			UDataTable* Table = NewObject<UDataTable>(Config);
			Table->RowStruct = FAlienForestLevelGenInfo::StaticStruct();
			FAlienForestLevelGenInfo Row;
			Row.NumberOfMaps = NumberOfMaps;
			Row.ChaserIntro = EFlagOption::EBoth;
			Table->AddRow(TEXT("Row"), Row);
			Config->LevelGenInfoTable = Table;
			Kept.Emplace(Config);
			return Config;
		}

		// Frames until the manager has no generator and no work left (false: it never got there).
		bool RunToTheEnd()
		{
			for (int32 Frame = 0; Frame < 2000; ++Frame)
			{
				FTSTicker::GetCoreTicker().Tick(1.f / 60.f);
				FGameThreadTasks::Pump();
				Step();
				++GFrameCounter;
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
	ASSERT_EQ(Manager->GetPatterns().Num(), 2);
	Manager->KickoffOfflineGeneration();
	ASSERT_TRUE(RunToTheEnd());
	EXPECT_EQ(AOfflineTestGenerator::Passes, 30);
	const TMap<FString, int32> Files = LayoutFiles();
	EXPECT_EQ(Files.Num(), 6);
	TSet<FString> Folders;
	for (const TPair<FString, int32>& File : Files)
	{
		EXPECT_EQ(File.Value, 5) << TCHAR_TO_UTF8(*File.Key);
		Folders.Add(FPaths::GetPath(File.Key));
	}
	EXPECT_EQ(Folders.Num(), 6) << "each flag string with templates 0, 1 and 2";
	EXPECT_TRUE(Manager->HaveAllBatchesBeenWritten());
}

TEST_F(FOfflineLevelGenTest, AMapWithoutRoomsIsGivenUpAfterTenTriesAndTheRunStillEnds)
{
	AOfflineTestGenerator::TemplateCount = 0;
	AOfflineTestGenerator::bNoRooms = true;
	Manager->BiomeConfigs = {MakeConfig(1)};
	Manager->InitializeOfflineLevelGenManager();
	Manager->AddGenerationPatternRaw(EBiome::AlienForest, 2, {}, false);
	Manager->AddGenerationPatternRaw(EBiome::Swamp, 2, {}, false);
	ASSERT_EQ(Manager->GetPatterns().Num(), 1) << "no generator class for the Swamp";
	Manager->KickoffOfflineGeneration();
	ASSERT_TRUE(RunToTheEnd());
	EXPECT_EQ(AOfflineTestGenerator::Passes, 20);
	EXPECT_EQ(LayoutFiles().Num(), 0);
}

TEST_F(FOfflineLevelGenTest, AnAutomaticRunQuitsAndFailsWhenABatchCouldNotBeWritten)
{
	Manager->bAutomaticMode = true;
	Manager->InitializeOfflineLevelGenManager();
	EXPECT_TRUE(IsEngineExitRequested()) << "no configs: it quits at once";
	EXPECT_EQ(GetEngineExitStatus(), 0);

	// A batch that never reaches its folder: a file stands where the folder would be.
	const FString Blocked = ULevelGenCache::GetCacheRoot() / TEXT("Blocked");
	IFileManager::Get().MakeDirectory(*ULevelGenCache::GetCacheRoot(), true);
	TUniquePtr<FArchive>(IFileManager::Get().CreateFileWriter(*Blocked))->Close();
	ULevelGenCache::UnwrittenBatches.Add({Blocked / TEXT("000000000000"), {7}, {{1, 2, 3}}});
	Manager->InitializeOfflineLevelGenManager();
	EXPECT_EQ(GetEngineExitStatus(), 1);
	EXPECT_FALSE(Manager->HaveAllBatchesBeenWritten());
	RequestEngineExitWithStatus(TEXT("test"), 0);
}
