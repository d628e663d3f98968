/*
 * Runs the recipe's own phases over many seeds and checks the finished maps as geometry and as
 * bytes. BlobOf sets a seed, generates and serialises the map, so two maps can be compared as byte
 * arrays. The first test looks at overlap, doors, repeatability and running out of retries. The
 * second sends blobs through the layout cache's accumulator to a file on disk and reads them back
 * by seed.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenTriangleOverlap.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "LevelGenTestRooms.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "RadudTestRecipe.h"
#include "Serialization/MemoryReader.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Any triangle of one room cutting into one of the other; joined rooms stay 10 apart.
	bool RoomsOverlap(const FLevelGenMapRoomInstance& A, const FLevelGenMapRoomInstance& B)
	{
		// The bounding boxes are compared first, so the test of triangle against triangle runs
		// only for rooms that come near each other.
		if (!A.Collision.AABB.Intersect(B.Collision.AABB))
		{
			return false;
		}
		// The vertices lie in one flat list, three to a triangle. The I + 2 bound skips an
		// incomplete triangle at the end: with 7 vertices the loop visits 0 and 3.
		for (int32 I = 0; I + 2 < A.Collision.Tris.Num(); I += 3)
		{
			for (int32 J = 0; J + 2 < B.Collision.Tris.Num(); J += 3)
			{
				if (LevelGenTriangleOverlap::TrianglesOverlap3D(A.Collision.Tris[I], A.Collision.Tris[I + 1], A.Collision.Tris[I + 2], B.Collision.Tris[J],
						B.Collision.Tris[J + 1], B.Collision.Tris[J + 2]))
				{
					return true;
				}
			}
		}
		return false;
	}

	class FRadudRecipeTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ARadudTestRecipeActor::InstallRecipe();
			Generator = NewObject<ARadudTestRecipeActor>(GetTransientPackage());
			Generator->AddToRoot();
			Generator->CreateRoomInfos(FLevelGenShippedContent::AllRooms());
		}

		void TearDown() override { Generator->RemoveFromRoot(); }

		// Sets the seed before each generation, so the result depends on the seed and not on what
		// the shared generator made before. OutMap may be null when only the bytes matter.
		TArray<uint8> BlobOf(int32 Seed, ULevelGenMap** OutMap = nullptr)
		{
			Generator->SetRandomSeed(Seed);
			ULevelGenMap* Map = Generator->GenerateMap();
			TArray<uint8> Blob;
			// EXPECT, because the fatal ASSERT form cannot be used in a function that returns a
			// value.
			EXPECT_TRUE(FLevelGenMapBlob::Write(Map, Blob));
			if (OutMap)
			{
				*OutMap = Map;
			}
			return Blob;
		}

		FLevelGenShippedContent Content;
		ARadudTestRecipeActor* Generator = nullptr;
	};
}

TEST_F(FRadudRecipeTest, EverySeedMakesAnOverlapFreeMapOfItsOwn)
{
	TArray<TArray<uint8>> Blobs;
	for (int32 Seed = 1; Seed <= 20; ++Seed)
	{
		ULevelGenMap* Map = nullptr;
		Blobs.Add(BlobOf(Seed, &Map));
		EXPECT_GE(Map->Rooms.Num(), 10) << "seed " << Seed;
		EXPECT_EQ(Map->Rooms[0].Room->RoomName, TEXT("Start_Pod"));
		EXPECT_EQ(Map->OpenDoors.Num(), 0) << "every door ends used or closed";
		for (int32 A = 0; A < Map->Rooms.Num(); ++A)
		{
			// Starting at A + 1 visits each pair once and keeps a room from being tested against
			// itself.
			for (int32 B = A + 1; B < Map->Rooms.Num(); ++B)
			{
				EXPECT_FALSE(RoomsOverlap(Map->Rooms[A], Map->Rooms[B])) << "seed " << Seed << " rooms " << A << " and " << B;
			}
		}
		EXPECT_GT(Generator->EnemiesAssigned, 0) << "seed " << Seed;
		// Its player start and the locator of its one door, which the layout used.
		EXPECT_EQ(Generator->StartLocatorsFound, 2) << "seed " << Seed;
	}
	for (int32 A = 0; A < Blobs.Num(); ++A)
	{
		for (int32 B = A + 1; B < Blobs.Num(); ++B)
		{
			EXPECT_NE(Blobs[A], Blobs[B]) << "seeds " << A + 1 << " and " << B + 1;
		}
	}
	// Blobs[6] belongs to seed 7, as the seeds start at 1. The generator has made 13 other maps
	// since then, so equal bytes also show that no state carries over between runs.
	EXPECT_EQ(BlobOf(7), Blobs[6]) << "a seed run again gives the same bytes";

	// A recipe that cannot be satisfied goes through every retry and still yields its map.
	Generator->TargetRooms = 1000;
	// Three tries allow three rollbacks, which the Restores check counts.
	Generator->MaxTries = 3;
	ULevelGenMap* Short = nullptr;
	BlobOf(3, &Short);
	EXPECT_EQ(Generator->Restores, 3);
	EXPECT_EQ(Short->Rooms.Num(), 1) << "each failed try is rolled back to the start room";
}

TEST_F(FRadudRecipeTest, ABatchOfGeneratedLayoutsReadsBackBySeed)
{
	// The process id in the name keeps test processes that run at the same time out of each
	// other's folder.
	const FString Folder = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())), FString::Printf(TEXT("RadudRecipe-%u"), FPlatformProcess::GetCurrentProcessId()));
	IFileManager::Get().DeleteDirectory(*Folder, false, true);
	ULevelGenCache::AccumulatingFolder = Folder;
	// The accumulator is static and outlives a test, so leftovers would end up in this batch.
	ULevelGenCache::AccumulatingSeeds.Empty();
	ULevelGenCache::AccumulatingLevelDatas.Empty();
	for (uint32 Seed = 1; Seed <= 5; ++Seed)
	{
		// Seeds and data are parallel arrays: the blob of a seed must be added at the same
		// position.
		ULevelGenCache::AccumulatingSeeds.Add(Seed);
		ULevelGenCache::AccumulatingLevelDatas.Add(BlobOf((int32)Seed));
	}
	// A copy, because the flush works on the static array itself.
	const TArray<TArray<uint8>> Expected = ULevelGenCache::AccumulatingLevelDatas;
	ASSERT_TRUE(ULevelGenCache::TryFlushAccumulator());

	TArray<FString> Files;
	IFileManager::Get().FindFiles(Files, *Folder, TEXT(".biolayout"));
	// The batch is named after its first and last seed.
	ASSERT_EQ(Files, TArray<FString>({TEXT("1-5.biolayout")}));
	TArray<uint8> File;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(File, *FPaths::Combine(Folder, Files[0])));
	for (uint32 Seed = 1; Seed <= 5; ++Seed)
	{
		// A new reader for each seed, so every lookup starts at the beginning of the file.
		FMemoryReader Reader(File);
		TArray<uint8> Data;
		// The callback gets the seeds stored in the file and answers with the position of the
		// wanted one. The call returns the seed it read.
		EXPECT_EQ(ULevelGenCache::ReadBiolayoutLevelData(&Reader, [Seed](const TArray<uint32>& Seeds) { return Seeds.IndexOfByKey(Seed); }, Data), Seed);
		EXPECT_EQ(Data, Expected[(int32)Seed - 1]);
		ULevelGenMap* Read = NewObject<ULevelGenMap>(Generator);
		EXPECT_TRUE(FLevelGenMapBlob::Read(Data, Read));
		TArray<uint8> Again;
		ASSERT_TRUE(FLevelGenMapBlob::Write(Read, Again));
		EXPECT_EQ(Again, Data) << "seed " << Seed << " rebuilds the same map";
	}
	IFileManager::Get().DeleteDirectory(*Folder, false, true);
	// The folder has just been deleted, so the static path must not go on pointing at it.
	ULevelGenCache::AccumulatingFolder.Empty();
}
