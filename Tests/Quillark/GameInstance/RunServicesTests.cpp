/*
 * Checks two services of the game instance: restarting a run and reporting on the save writer. The
 * restart tests first put the instance into the middle of a run, then check that a restart clears
 * that state, both with a world and without one. With a world, they also check the restart biome,
 * the closing of screens and the notifications sent. The save test reads the report before and
 * after the first write and compares its size with the parts the save system recorded.
 */
#include "GameInstanceTestFixture.h"

#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "ZRNScreenBlueprintLibrary.h"

#include <gtest/gtest.h>

namespace
{
// What a restart must leave behind whatever else it does: no cycle flags, the first-visit
// screens shown again, no resumable run.
void ExpectRunCycleForgotten(UCorvainGameInstance& Instance)
{
	EXPECT_TRUE(Instance.GetCycleFlags().IsEmpty());
	EXPECT_TRUE(Instance.SaveGame->bFirstSuitUIEnter);
	EXPECT_TRUE(Instance.SaveGame->bFirstShipUIEnter);
	EXPECT_TRUE(Instance.SaveGame->bFirstChallengeScreenUIEnter);
	EXPECT_FALSE(Instance.SusResValidSaveGame->bSuspendAndResumeDataValid);
}

// Sets the opposite of every value ExpectRunCycleForgotten checks. Without it those checks could
// pass on a fresh instance that never cleared anything.
void StartRunCycle(UCorvainGameInstance& Instance)
{
	Instance.GetCycleFlags().Add(FName(TEXT("MetBoss")));
	Instance.SaveGame->bFirstSuitUIEnter = false;
	Instance.SaveGame->bFirstShipUIEnter = false;
	Instance.SaveGame->bFirstChallengeScreenUIEnter = false;
	Instance.SusResValidSaveGame->bSuspendAndResumeDataValid = true;
}
}

TEST_F(FGameInstanceTest, RestartGameForgetsTheRunCycleAndRestartsThroughTheGameMode)
{
	StartInstance();
	UBiomeManager* BiomeManager = UBiomeManager::Get(Instance->GetWorld());
	ASSERT_NE(BiomeManager, nullptr);
	UTestNotificationCounter* Restarts = NewObject<UTestNotificationCounter>(Instance);
	Instance->OnRestartGame.AddDynamic(Restarts, &UTestNotificationCounter::OnNotify);
	UTestNotificationCounter* SuspendResets = NewObject<UTestNotificationCounter>(Instance);
	Instance->SusResValidSaveGame->OnSaveGameReset.AddDynamic(SuspendResets, &UTestNotificationCounter::OnNotifyValid);

	// Each row starts with Citadel chosen. The first forces no biome and must keep it, while the
	// second forces Swamp and must replace it.
	struct FCase
	{
		bool bManual;
		EBiome ForceBiome;
		EBiome ExpectedRestartBiome;
		int32 ExpectedScreenPops;
	};
	// No forced biome leaves the one already chosen for the restart.
	const FCase Cases[] = {
		{true, EBiome::NoBiome, EBiome::Citadel, 1},
		{false, EBiome::Swamp, EBiome::Swamp, 0},
	};
	// The restart biome is kept as its loaded configuration asset.
	TArray<TStrongObjectPtr<UBiomeConfig>> Configs;
	for (const EBiome Biome : {EBiome::Citadel, EBiome::Swamp})
	{
		Configs.Emplace(NewObject<UBiomeConfig>(GetTransientPackage()));
		Configs.Last()->Biome = Biome;
	}
	int32 Round = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Round);
		// Chosen again for each round, as the round before may have left another biome behind.
		BiomeManager->SetRestartBiome(EBiome::Citadel);
		// The count is kept outside the instance and would carry over from earlier rounds.
		UZRNScreenBlueprintLibrary::ResetPopAllScreensCount();
		StartRunCycle(*Instance);

		EXPECT_TRUE(Instance->RestartGame(Case.bManual, Case.ForceBiome, nullptr));
		ExpectRunCycleForgotten(*Instance);
		EXPECT_EQ(BiomeManager->GetRestartBiome(), Case.ExpectedRestartBiome);
		EXPECT_EQ(UZRNScreenBlueprintLibrary::GetPopAllScreensCount(), Case.ExpectedScreenPops) << "only a manual restart closes the screens";
		// Both listeners stay bound through all rounds, so their counts add up to 1 and then 2.
		// Round is raised here and read by the next check, so the two must stay in this order.
		EXPECT_EQ(Restarts->Count, ++Round) << "the game mode's restart ran";
		EXPECT_EQ(SuspendResets->Count, Round) << "the suspended run is cleared";
	}
}

TEST_F(FGameInstanceTest, RestartGameWithoutAWorldStillForgetsTheRunCycleButReportsNoRestart)
{
	// Only the initialisation runs and no world is opened, so there is no game mode to carry out
	// the restart. The state of the run is cleared all the same.
	InitInstance();
	StartRunCycle(*Instance);
	EXPECT_FALSE(Instance->RestartGame(true, EBiome::Swamp, nullptr));
	ExpectRunCycleForgotten(*Instance);
}

TEST_F(FGameInstanceTest, SaveInfoReportsTheWriterAndTheLastWrittenSizeInWholeKilobytes)
{
	InitInstance();
	FDateTime Stamp;
	// The variables start with values that differ from the expected ones, so an output the call
	// leaves unwritten fails its check.
	ESavePriority Request = ESavePriority::None;
	bool bBusy = true;
	bool bEnabled = false;
	int32 SizeKiloBytes = -1;
	int32 MaxKiloBytes = -1;
	const FDateTime Constructed = Instance->GetLastSaveTime();
	Instance->GetSaveInfo(Stamp, Request, bBusy, bEnabled, SizeKiloBytes, MaxKiloBytes);
	EXPECT_EQ(Stamp, Constructed) << "nothing written yet: the instance's construction time";
	EXPECT_EQ(Request, ESavePriority::High) << "a first start writes its new parts";
	EXPECT_FALSE(bBusy);
	EXPECT_TRUE(bEnabled);
	EXPECT_EQ(SizeKiloBytes, 0);
	EXPECT_EQ(MaxKiloBytes, 0);

	OpenWorld();
	StepFrame(0.1f);
	// Must stop the test on failure, because the first recorded save is indexed below.
	ASSERT_EQ(NumWrites(), 1);
	int64 Written = 0;
	const TArray<FGenericSaveGameSystem::FRecordedCall> Saves = SaveSystem.GetRecordedSaves();
	for (int32 Size : Saves[0].PartSizes)
	{
		// A save is written in several parts, and the reported size covers them all.
		Written += Size;
	}
	ASSERT_GT(Written, 1024) << "the size must span kilobytes to show the rounding";
	Instance->SetSavingDisabledWithId(FName(TEXT("Test")), true);
	Instance->GetSaveInfo(Stamp, Request, bBusy, bEnabled, SizeKiloBytes, MaxKiloBytes);
	// Not strictly greater, since the write may fall within the same clock tick as the
	// construction.
	EXPECT_GE(Stamp, Constructed);
	// Rounds up to whole kilobytes: 2048 bytes give 2 and 2049 give 3.
	EXPECT_EQ(SizeKiloBytes, (Written + 1023) / 1024);
	EXPECT_FALSE(bEnabled) << "blocked";
	EXPECT_FALSE(bBusy);
}
