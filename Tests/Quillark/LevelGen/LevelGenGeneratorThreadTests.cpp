#include "CoreMinimal.h"
#include "Async/GameThreadTasks.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "LevelGenTestRooms.h"
#include "RadudTestRecipe.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	class FLevelGenGeneratorThreadTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ARadudTestRecipeActor::InstallRecipe();
			Generator = NewObject<ARadudTestRecipeActor>(GetTransientPackage());
			Generator->AddToRoot();
			Generator->CreateRoomInfos(FLevelGenShippedContent::AllRooms());
			Generator->OnMapGeneratedOffline.AddDynamic(Generator, &ARadudTestRecipeActor::NoteMapGeneratedOffline);
			Generator->SetRandomSeed(5);
			EXPECT_TRUE(FLevelGenMapBlob::Write(Generator->GenerateMap(), SameSeedBlob));
		}

		void TearDown() override { Generator->RemoveFromRoot(); }

		TArray<uint8> FinishedBlob() const
		{
			TArray<uint8> Blob;
			EXPECT_TRUE(FLevelGenMapBlob::Write(Generator->FinishedMap->MapData, Blob));
			return Blob;
		}

		FLevelGenShippedContent Content;
		ARadudTestRecipeActor* Generator = nullptr;
		// The map of seed 5 made directly on this thread.
		TArray<uint8> SameSeedBlob;
	};
}

// With an empty slice every placement attempt hands the turn back: the game thread gets a turn
// per attempt, the generator is parked whenever the game thread runs, and the map is the one
// the seed makes on a single thread.
TEST_F(FLevelGenGeneratorThreadTest, APassOnAWorkerTakesTurnsWithTheGameThread)
{
	Generator->GeneratorUpdateTimeslice = 0.f;
	const int32 YieldsBefore = Generator->GetYieldPointCount();
	Generator->KickoffOfflineGeneration();
	int32 Ticks = 0;
	// Never returns early: a generator left waiting would hold its worker for good.
	while (!Generator->HasGenerationRunReturned() && Ticks < 100000)
	{
		EXPECT_TRUE(Generator->IsGeneratorWaiting()) << "tick " << Ticks;
		Generator->Tick(0.f);
		++Ticks;
	}
	EXPECT_FALSE(Generator->IsGeneratorWaiting());
	EXPECT_GT(Ticks, 10);
	// The kick-off ran up to the first yield point; each tick then ran from one to the next.
	EXPECT_EQ(Generator->GetYieldPointCount() - YieldsBefore, Ticks);
	// The completion reaches the game thread as a task.
	EXPECT_FALSE(Generator->IsFinished());
	EXPECT_EQ(Generator->OfflineSeeds.Num(), 0);
	FGameThreadTasks::Pump();
	EXPECT_TRUE(Generator->IsFinished());
	EXPECT_EQ(Generator->OfflineSeeds, TArray<int32>({5}));
	EXPECT_EQ(FinishedBlob(), SameSeedBlob);
}

// A slice longer than the pass: the kick-off returns with the pass done; a second kick-off
// clears the earlier map and makes the same one again.
TEST_F(FLevelGenGeneratorThreadTest, APassWithinOneSliceNeverWaits)
{
	Generator->GeneratorUpdateTimeslice = 1.0e6f;
	for (int32 Pass = 1; Pass <= 2; ++Pass)
	{
		Generator->KickoffOfflineGeneration();
		EXPECT_TRUE(Generator->HasGenerationRunReturned());
		EXPECT_FALSE(Generator->IsGeneratorWaiting());
		Generator->Tick(0.f);
		FGameThreadTasks::Pump();
		EXPECT_EQ(Generator->OfflineSeeds.Num(), Pass);
		EXPECT_EQ(FinishedBlob(), SameSeedBlob) << Pass;
	}
}
