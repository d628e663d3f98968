/*
 * Tests how a boot environment streams its group of levels: which ones it creates, when they load,
 * show and unload, and how it shuts down. Two counters drive it, one for holders that want the
 * levels loaded and one for those that want them visible. Tests change the counters, move the
 * simulated world on with Step or AdvanceTimeBy, and then read what the streaming levels were
 * asked for or have reached. Loading takes a few simulated frames, so the order of request, step
 * and check matters.
 */
#include "BiomeTestTypes.h"
#include "BiomeWorldTest.h"
#include "CorvainGameState.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "HAL/FileManager.h"
#include "Logging/CapturedLog.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/StrongObjectPtr.h"
#include "ZRNRuntimeLandscape.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
	class FBiomeBootEnvironmentTest : public FBiomeLevelFilesTest
	{
	protected:
		virtual void TearDown() override
		{
			// Lets go of the environments before the base fixture takes its part down, so these
			// strong references do not outlive it.
			Kept.Reset();
			FBiomeLevelFilesTest::TearDown();
		}

		// With the default Id of -1 the environment takes the next number from its counter; other
		// values are used as given.
		UBiomeBootEnvironment* Create(UBiomeConfig* Config, bool bInitiallyHidden = false, int32 Id = -1)
		{
			UBiomeBootEnvironment* Environment = UBiomeBootEnvironment::Create(Manager(), Config, FTransform(FVector(5000.f, 0.f, 0.f)), -1, bInitiallyHidden, Id);
			Kept.Emplace(Environment);
			for (ULevelStreaming* Level : Environment->GetAllLevelStreamings())
			{
				// Spreads loading over frames, so a test has to step the world before it can
				// expect a loaded level.
				Level->SimulatedLoadFrames = 2;
			}
			return Environment;
		}

		UBiomeConfig* TwoLayerConfig()
		{
			UBiomeConfig* Config = MakeConfig(EBiome::Swamp);
			Config->BootLayers = {Layer(TEXT("Boot_Sky")), Layer(TEXT("Boot_Ground"))};
			Config->GlobalSublevels = {Layer(TEXT("Global_Water"))};
			return Config;
		}

		// Compares what the levels are asked to be, not whether loading has finished, so it can be
		// used straight after a counter change. An empty list gives true.
		static bool AllWantLoaded(const UBiomeBootEnvironment* Environment, bool bWanted)
		{
			for (const ULevelStreaming* Level : Environment->GetAllLevelStreamings())
			{
				if (Level->ShouldBeLoaded() != bWanted)
				{
					return false;
				}
			}
			return true;
		}

		// Strong pointers, because a local variable in a test does not keep a UObject from being
		// garbage collected.
		TArray<TStrongObjectPtr<UBiomeBootEnvironment>> Kept;
	};
}

TEST_F(FBiomeBootEnvironmentTest, LevelInstancesFollowTheGameTagsAndCarryTheirIdAndPriority)
{
	UBiomeConfig* Config = MakeConfig(EBiome::Swamp);
	// A solo run outside a daily challenge: "Singleplayer" and "NonChallengeMode" are active.
	Config->BootLayers = {Layer(TEXT("Boot_Sky")), Layer(TEXT("Boot_Ground"), true, TEXT("Multiplayer")), Layer(TEXT("Boot_Intro"), true, nullptr, TEXT("Singleplayer")),
		Layer(TEXT("Boot_Intro"), false, TEXT("NonChallengeMode"))};
	Config->GlobalSublevels = {Layer(TEXT("Global_Water"))};

	// The given 3 moves the counter on, so the next environment without an id becomes 4 and cannot
	// clash with it.
	UBiomeBootEnvironment* Third = Create(Config, false, 3);
	UBiomeBootEnvironment* Fourth = Create(Config);
	EXPECT_EQ(Fourth->GetUniqueBootEnvironmentId(), 4) << "a given id advances the counter";
	// Four entries shrink to two: the sky has no tag condition, and the second intro entry
	// requires a tag that is active.
	ASSERT_EQ(Third->GetBootLayers().Num(), 2) << "the required Multiplayer and the ignored Singleplayer entries yield nothing";
	// The id in the package name keeps two instances of one level apart, while the package to load
	// stays the shared asset on disk.
	EXPECT_TRUE(Third->GetBootLayers()[0]->GetWorldAssetPackageName().EndsWith(TEXT("Boot_Sky_LevelInstance_UBiomeBootEnvironment_3")));
	EXPECT_TRUE(Fourth->GetBootLayers()[0]->GetWorldAssetPackageName().EndsWith(TEXT("Boot_Sky_LevelInstance_UBiomeBootEnvironment_4")));
	EXPECT_EQ(Third->GetBootLayers()[0]->GetPackageNameToLoad(), FName(TEXT("/Game/Biomes/Boot_Sky")));
	// Boot layers load one step ahead of the global sublevels, 50001 against 50000.
	EXPECT_EQ(Third->GetBootLayers()[0]->GetPriority(), 50001);
	EXPECT_EQ(Third->GetGlobalSublevels()[0]->GetPriority(), 50000);
	// The lookup ignores case, and dropped entries leave no gap, so the intro sits at index 1 and
	// not 3.
	EXPECT_EQ(Third->GetBootLayerLevel(TEXT("boot_intro")), Third->GetBootLayers()[1]);
	EXPECT_EQ(Third->GetName(), TEXT("BootEnvironment_3_") + Config->GetName());
}

TEST_F(FBiomeBootEnvironmentTest, LoadCountsKeepLevelsUntilTheLastHolderAndUnloadAfterTheDelay)
{
	UBiomeBootEnvironment* Environment = Create(TwoLayerConfig());
	Environment->LoadedCount_Increment();
	Environment->LoadedCount_Increment();
	// Two holders less one leaves a count of 1, so the levels must stay.
	Environment->LoadedCount_Decrement();
	EXPECT_TRUE(AllWantLoaded(Environment, true));

	// The count reaches 0 and the 8 s delay starts. At 7.5 s the levels are still wanted; at 8.1 s
	// they are not.
	Environment->LoadedCount_Decrement();
	AdvanceTimeBy(7.5f);
	EXPECT_TRUE(AllWantLoaded(Environment, true)) << "the unload waits 8 s";
	AdvanceTimeBy(0.6f);
	EXPECT_TRUE(AllWantLoaded(Environment, false));

	// A surplus decrement is ignored. If the count went to -1, the next holder would bring it just
	// to 0 and its levels would not load.
	Environment->LoadedCount_Decrement();
	EXPECT_EQ(Environment->GetLoadedCount(), 0) << "never below 0";
}

TEST_F(FBiomeBootEnvironmentTest, ALoadDuringTheDelayCancelsTheUnloadAndNoDelayingUnloadsAtOnce)
{
	UBiomeBootEnvironment* Environment = Create(TwoLayerConfig());
	Environment->LoadedCount_Increment();
	Environment->LoadedCount_Decrement();
	// The new holder arrives 4 s into the delay. The following 6 s take the clock to 10 s, past
	// the point where an uncancelled unload would have struck.
	AdvanceTimeBy(4.f);
	Environment->LoadedCount_Increment();
	EXPECT_FALSE(Environment->IsUnloadPending());
	AdvanceTimeBy(6.f);
	EXPECT_TRUE(AllWantLoaded(Environment, true));

	Environment->LoadedCount_Decrement();
	// Turning the delay off also acts on an unload that is already waiting, without time passing.
	Environment->SetUnloadDelaying(false);
	EXPECT_TRUE(AllWantLoaded(Environment, false));
}

TEST_F(FBiomeBootEnvironmentTest, ABusyLandscapeDelaysTheUnloadByItsOwnDelay)
{
	UBiomeBootEnvironment* Environment = Create(TwoLayerConfig());
	Environment->LoadedCount_Increment();
	Environment->VisibleCount_Increment();
	Step(6);
	ULevel* Ground = Environment->GetBootLayers()[1]->GetLoadedLevel();
	ASSERT_NE(Ground, nullptr);
	AZRNRuntimeLandscape* Landscape = World->SpawnActor<AZRNRuntimeLandscape>();
	// The landscape is spawned into the test world, so it has to be listed in the ground level by
	// hand for the environment to find it there.
	Ground->Actors.Add(Landscape);
	Landscape->AddPendingWork();

	// With the ordinary delay off, what still holds the levels is the landscape's unfinished work.
	Environment->SetUnloadDelaying(false);
	Environment->LoadedCount_Decrement();
	AdvanceTimeBy(5.1f);
	EXPECT_TRUE(AllWantLoaded(Environment, true)) << "still busy: delayed again";
	// Finishing the work does not unload at once; the environment notices when the running delay
	// ends, hence the second wait.
	Landscape->FinishPendingWork();
	AdvanceTimeBy(5.1f);
	EXPECT_TRUE(AllWantLoaded(Environment, false));
}

TEST_F(FBiomeBootEnvironmentTest, LoadingReportsTransitioningBetweenAwayAndPresentEvenInOneUpdate)
{
	UBiomeBootEnvironment* Environment = Create(TwoLayerConfig());
	for (ULevelStreaming* Level : Environment->GetAllLevelStreamings())
	{
		// Blocking loads finish within a single update, the case in which a state could jump from
		// Away to Present without the step between.
		Level->bShouldBlockOnLoad = true;
	}
	UBiomeEventRecorder* Recorder = Record();
	Recorder->Watch(Environment);
	Environment->LoadedCount_Increment();
	Environment->VisibleCount_Increment();
	Recorder->Events.Reset();
	Step(2);
	EXPECT_EQ(Environment->GetBootLayersStreamingAspectState(EStreamingAspect::Load), EStreamingAspectState::Present);
	EXPECT_EQ(Environment->GetBootLayersStreamingAspectState(EStreamingAspect::Visibility), EStreamingAspectState::Present);
	for (int32 Index = 1; Index < Recorder->Events.Num(); ++Index)
	{
		EXPECT_FALSE(Recorder->Events[Index].Contains(TEXT("Away>Present")) || Recorder->Events[Index].Contains(TEXT("Present>Away"))) << TCHAR_TO_UTF8(*Recorder->Events[Index]);
	}
	// Shows that the recorder heard the load finish; without this, the loop above would also pass
	// on an empty list.
	EXPECT_TRUE(Recorder->Events.ContainsByPredicate([](const FString& Event) { return Event == TEXT("Load Transitioning>Present"); }));
}

TEST_F(FBiomeBootEnvironmentTest, AnInitiallyHiddenEnvironmentShowsOnItsSecondRequest)
{
	UBiomeConfig* Config = TwoLayerConfig();
	// Gives the ground layer its own reason to stay hidden, apart from the environment's.
	Config->BootLayers[1].bShouldStartVisible = false;
	UBiomeBootEnvironment* Environment = Create(Config, true);
	Environment->LoadedCount_Increment();
	Environment->VisibleCount_Increment();
	Step(6);
	// The counters say visible while the layer is not asked to show, so the first request is used
	// up without effect.
	EXPECT_TRUE(Environment->ShouldBeLoadedAndVisible());
	EXPECT_FALSE(Environment->GetBootLayers()[0]->ShouldBeVisible()) << "the first request does not show";

	// The count goes from 1 to 2, and this second request shows the layers that are meant to start
	// visible.
	Environment->VisibleCount_Increment();
	Step(2);
	EXPECT_TRUE(Environment->GetBootLayers()[0]->IsLevelVisible());
	EXPECT_FALSE(Environment->GetBootLayers()[1]->ShouldBeVisible()) << "a level that does not start visible stays hidden";
	EXPECT_EQ(Environment->GetBootLayersStreamingAspectState(EStreamingAspect::Visibility), EStreamingAspectState::Present)
		<< "a loaded, initially hidden level counts as present";
}

TEST_F(FBiomeBootEnvironmentTest, ReleasedTransientLayersLeaveTheGroups)
{
	UBiomeConfig* Config = TwoLayerConfig();
	Config->BootLayers_Transient = {Layer(TEXT("Boot_Intro"))};
	UBiomeBootEnvironment* Environment = Create(Config);
	Environment->LoadedCount_Increment();
	Environment->VisibleCount_Increment();
	Step(6);
	ASSERT_EQ(Environment->GetBootLayersStreamingAspectState(EStreamingAspect::Load), EStreamingAspectState::Present);
	// The release is permanent but asynchronous, so the list is checked after two steps. Had the
	// layers stayed in the group, their unloading would keep it from counting as present.
	Environment->TransientBootLayers_HideAndUnload_Permanent_Async();
	Step(2);
	EXPECT_TRUE(Environment->GetTransientBootLayers().IsEmpty());
	EXPECT_EQ(Environment->GetBootLayersStreamingAspectState(EStreamingAspect::Load), EStreamingAspectState::Present);
}

TEST_F(FBiomeBootEnvironmentTest, AForcedShutdownUnloadsThenTakesEveryLevelOutOfTheWorld)
{
	UBiomeBootEnvironment* Environment = Create(TwoLayerConfig());
	Environment->LoadedCount_Increment();
	Environment->VisibleCount_Increment();
	Step(6);
	// Copied before the shutdown, so the last check does not depend on what the environment still
	// lists.
	const TArray<ULevelStreaming*> Levels = Environment->GetAllLevelStreamings();
	// Forced means that the holders are not waited for: both counters are still at 1 here. The
	// manager's pending count stays at 1 until the levels are gone.
	Environment->Shutdown_Force_Async();
	EXPECT_TRUE(Environment->IsShuttingDown());
	EXPECT_EQ(Manager()->PendingUnloadCount.load(), 1);
	Step(4);
	EXPECT_EQ(Manager()->PendingUnloadCount.load(), 0);
	for (const ULevelStreaming* Level : Levels)
	{
		EXPECT_FALSE(World->GetStreamingLevels().Contains(Level));
	}
}

TEST_F(FBiomeBootEnvironmentTest, AForcedShutdownThatNeverSeesItsLevelsAwayGivesUpWithOneError)
{
	UBiomeBootEnvironment* Environment = Create(TwoLayerConfig());
	Environment->LoadedCount_Increment();
	Step(6);
	const TArray<ULevelStreaming*> Levels = Environment->GetAllLevelStreamings();
	// Captures from here on, so just the shutdown's own lines are counted.
	FCapturedLog Log(TEXT("LogBiomeBootEnvironment"));
	Environment->Shutdown_Force_Async();
	// Something else keeps one level loaded, so the levels are never all away.
	Levels[0]->SetShouldBeLoaded(true);
	// Stops one second short of the timeout; the next 2 s go one second past it, so the limit is
	// tested from both sides.
	AdvanceTimeBy(UBiomeBootEnvironment::ForcedShutdownTimeoutSeconds - 1.f);
	EXPECT_EQ(Manager()->PendingUnloadCount.load(), 1);
	EXPECT_TRUE(World->GetStreamingLevels().Contains(Levels[0])) << "still waiting for the levels";
	EXPECT_EQ(Log.CountLinesWith("forced shutdown"), 0);
	AdvanceTimeBy(2.f);
	EXPECT_EQ(Manager()->PendingUnloadCount.load(), 0);
	EXPECT_EQ(Log.CountLinesWith("forced shutdown"), 1);
	// Giving up still removes the levels from the world, including the one that something else
	// wanted loaded.
	for (const ULevelStreaming* Level : Levels)
	{
		EXPECT_FALSE(World->GetStreamingLevels().Contains(Level));
	}
	AdvanceTimeBy(2.f);
	EXPECT_EQ(Log.CountLinesWith("forced shutdown"), 1) << "one error, not one a frame";
}
