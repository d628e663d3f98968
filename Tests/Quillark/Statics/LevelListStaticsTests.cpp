/*
 * Checks the list of levels gathered from the map files below a project's content folder, and the
 * search for a streaming level by its package name. MakeMaps writes a small project to disk and
 * points the process-wide paths at it; TearDown resets them so that later tests do not see it. The
 * search for streaming levels works on a world and reads no files.
 */
#include "CorvainGameplayStatics.h"
#include "Engine/LevelStreaming.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "StaticsWorldTest.h"

#include <cstdlib>

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// A project whose "Content/Maps" holds the given map files (paths below Maps).
	class FLevelListTest : public ::testing::Test
	{
	protected:
		void MakeMaps(const TArray<FString>& Files)
		{
			const FString Dir = FPaths::Combine(FString(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp"), TEXT("LevelList/"));
			// The directory has the same name on every run, so maps left by an earlier test or run
			// would show up in the list.
			IFileManager::Get().DeleteDirectory(*Dir, false, true);
			for (const FString& File : Files)
			{
				ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[WorldSettings]\n"), *FPaths::Combine(Dir, TEXT("Content/Maps"), File)));
			}
			// A file of another type among the maps, which must not be listed.
			ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("not a map"), *FPaths::Combine(Dir, TEXT("Content/Maps/Readme.txt"))));
			// From the defaults: a content folder another test set would not follow the project.
			FPaths::ResetDirectories();
			FPaths::SetProjectDir(Dir);
		}

		virtual void TearDown() override { FPaths::ResetDirectories(); }
	};
}

TEST_F(FLevelListTest, LeavesOutLevelPartsAndSortsIgnoringCase)
{
	// Names with the parts _LOD, _Lights or _audio drop out whatever their case, also in
	// subfolders. Arena_Lighting stays, as it merely begins like _Lights.
	MakeMaps({TEXT("Arena.ini"), TEXT("Arena_LOD1.ini"), TEXT("Arena_Lights.ini"), TEXT("Arena_Lighting.ini"), TEXT("Crypt_audio.ini"), TEXT("crypt.ini"),
		TEXT("Biomes/Swamp.ini"), TEXT("Biomes/swamp_lod_far.ini")});
	EXPECT_EQ(UStatics::GetLevelList(true), (TArray<FString>{TEXT("Arena"), TEXT("Arena_Lighting"), TEXT("crypt"), TEXT("Swamp")}));
	EXPECT_EQ(UStatics::GetLevelList(false),
		(TArray<FString>{TEXT("Arena (/Game/Maps)"), TEXT("Arena_Lighting (/Game/Maps)"), TEXT("crypt (/Game/Maps)"), TEXT("Swamp (/Game/Maps/Biomes)")}));
}

TEST_F(FLevelListTest, NoMapsFolderGivesNoLevels)
{
	FPaths::SetProjectDir(FPaths::Combine(FString(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp"), TEXT("NoSuchProject/")));
	EXPECT_TRUE(UStatics::GetLevelList(true).IsEmpty());
}

TEST_F(FStaticsWorldTest, StreamingLevelsAreFoundByTheirPackage)
{
	ULevelStreaming* Cellar = NewObject<ULevelStreaming>(World);
	Cellar->SetWorldAssetByPackageName(TEXT("/Game/Maps/Cellar"));
	World->AddStreamingLevel(Cellar);
	EXPECT_EQ(UStatics::GetCorvainStreamingLevel(World, TEXT("/Game/Maps/Cellar")), Cellar);
	EXPECT_EQ(UStatics::GetCorvainStreamingLevel(World, TEXT("/Game/Maps/Attic")), nullptr);
	// No name matches no level, though one is present.
	EXPECT_EQ(UStatics::GetCorvainStreamingLevel(World, NAME_None), nullptr);
	EXPECT_EQ(UStatics::GetCorvainStreamingLevel(nullptr, TEXT("/Game/Maps/Cellar")), nullptr);
}
