/*
 * Tests the biome manager, which holds the current biome with its state, config, boot environment
 * and level generator. A biome goes from Booting to Running to Shutdown, and listeners hear of the
 * biome change before the state change; a recorder turns these broadcasts into strings whose order
 * is compared. Other tests cover the override and restart biomes, the search for configs among
 * loaded assets, and the fixed name and counterpart tables. The last one streams in a room and
 * checks which of its actors and components survive for the current biome.
 */
#include "BiomeTestTypes.h"
#include "BiomeWorldTest.h"
#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Engine/Level.h"
#include "World/StreamedTestLevel.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeConfig_DailyChallenge.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "GenericPlatform/GenericPlatformCrashContext.h"
#include "HAL/IConsoleManager.h"
#include "ProfilingDebugging/MiscTrace.h"

#include <gtest/gtest.h>

namespace
{
	class FBiomeManagerTest : public FBiomeWorldTest
	{
	};
}

TEST_F(FBiomeManagerTest, EnteringAndLeavingABiomeBroadcastsTheChangeThenTheState)
{
	UBiomeEventRecorder* Recorder = Record();
	UBiomeConfig* Swamp = MakeConfig(EBiome::Swamp);

	// The manager starts without a biome, so this is a change from nothing to nothing and must
	// stay silent.
	Biomes()->EnterBiome(EBiome::NoBiome, nullptr, nullptr);
	EXPECT_TRUE(Recorder->Events.IsEmpty()) << "leaving no biome changes nothing";

	// Bookmarks are kept outside the test's world, so they are cleared for the counts below to
	// start at zero.
	FMiscTrace::ResetBookmarks();
	Biomes()->EnterBiome(EBiome::Swamp, Swamp, nullptr);
	EXPECT_EQ(Biomes()->GetCurrentBiomeState(), EBiomeState::Booting);
	// Asking for the Citadel returns the Swamp's config: the argument is ignored and the current
	// biome's config is the answer.
	EXPECT_EQ(Biomes()->GetBiomeConfig(EBiome::Citadel), Swamp);
	EXPECT_EQ(FGenericCrashContext::GetGameData(TEXT("Biome")), TEXT("Swamp"));
	ASSERT_EQ(FMiscTrace::GetRecentBookmarks().Num(), 1);
	EXPECT_EQ(FMiscTrace::GetRecentBookmarks()[0].Text, TEXT("[Biome] Swamp"));

	Biomes()->EnterBiome(EBiome::NoBiome, nullptr, nullptr);
	EXPECT_EQ(Biomes()->GetCurrentBiomeState(), EBiomeState::Incomplete);
	EXPECT_EQ(Biomes()->GetPreviousBiome(), EBiome::Swamp);
	// Change comes before state both on entering and on leaving, so a listener that hears a state
	// can already ask for the new biome.
	const TArray<FString> Expected = {TEXT("Changed Swamp"), TEXT("State Swamp Booting"), TEXT("Changed NoBiome"), TEXT("State NoBiome Incomplete")};
	EXPECT_EQ(Recorder->Events, Expected);
}

TEST_F(FBiomeManagerTest, TheOverrideBiomeRedirectsEveryRealBiomeButNotNoBiome)
{
	// Set before entering, since the redirect happens when a biome is entered or set.
	UBiomeManager::SetOverrideBiome(EBiome::Citadel);
	FMiscTrace::ResetBookmarks();
	Biomes()->EnterBiome(EBiome::Swamp, nullptr, nullptr);
	EXPECT_EQ(Biomes()->GetCurrentBiome(), EBiome::Citadel);
	ASSERT_EQ(FMiscTrace::GetRecentBookmarks().Num(), 2) << "the requested biome, then the one entered";
	EXPECT_EQ(FMiscTrace::GetRecentBookmarks()[1].Text, TEXT("[Biome] Citadel"));

	// The direct setter is redirected too, not just EnterBiome.
	Biomes()->SetCurrentBiome(EBiome::AlienForest);
	EXPECT_EQ(Biomes()->GetCurrentBiome(), EBiome::Citadel);
	// Leaving must get through the override, or a run could not end while one is set.
	Biomes()->EnterBiome(EBiome::NoBiome, nullptr, nullptr);
	EXPECT_EQ(Biomes()->GetCurrentBiome(), EBiome::NoBiome);
}

TEST_F(FBiomeManagerTest, BootsRunsAndShutsDownWithTheGeneratorsMap)
{
	UBiomeEventRecorder* Recorder = Record();
	ALevelGenBaseActor* LevelGen = World->SpawnActor<ALevelGenBaseActor>();
	LevelGen->FinishedMap = NewObject<ULevelGenMapIngame>(LevelGen);
	// The map has to be in place and marked finished before the biome is set to running, because
	// the manager then hands out this map.
	LevelGen->SetMapFinished(true);
	UBiomeBootEnvironment* Environment = UBiomeBootEnvironment::Create(GameState()->GetBiomeTransitionManager(), MakeConfig(EBiome::Citadel), FTransform::Identity, -1, false);

	Biomes()->EnterBiome(EBiome::Citadel, Environment->GetBiomeConfig(), Environment);
	Biomes()->SetCurrentBiomeStateToRunning(LevelGen);
	Biomes()->SetCurrentBiomeStateToRunning(LevelGen);
	EXPECT_EQ(Biomes()->GetBiomeMap(EBiome::Swamp), LevelGen->FinishedMap) << "the argument is not consulted";

	bool bCompleted = false;
	// The callback sets a local flag, which works because it is called before the function returns
	// when there are no rooms to wait for.
	Biomes()->SetCurrentBiomeStateToShutdown_BiomeTransitionSystem2([&bCompleted] { bCompleted = true; });
	EXPECT_TRUE(bCompleted) << "a generator without rooms shuts down at once";
	EXPECT_TRUE(LevelGen->IsShutDownInitiated());
	EXPECT_TRUE(Environment->IsShuttingDown());
	// Shutdown clears the map, the environment and the config, so later queries cannot reach
	// objects that are going away.
	EXPECT_EQ(Biomes()->GetBiomeMap(EBiome::Citadel), nullptr);
	EXPECT_EQ(Biomes()->GetBiomeBootEnvironment(EBiome::Citadel), nullptr);
	EXPECT_EQ(Biomes()->GetBiomeConfig(EBiome::Citadel), nullptr);
	const TArray<FString> Expected = {TEXT("Changed Citadel"), TEXT("State Citadel Booting"), TEXT("State Citadel Running"), TEXT("State Citadel Shutdown")};
	EXPECT_EQ(Recorder->Events, Expected) << "running twice on the same generator is told once";
}

// One function serves several transition systems. Version 1 shuts down but keeps the boot
// environment, version 2 also lets go of it, and -1 matches neither and changes nothing.
TEST_F(FBiomeManagerTest, ShutdownFollowsTheTransitionSystemVersion)
{
	struct FCase
	{
		int32 Version;
		bool bShutsDown;
		bool bKeepsEnvironment;
	};
	const FCase Cases[] = {{1, true, true}, {2, true, false}, {-1, false, true}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Version);
		UBiomeBootEnvironment* Environment = UBiomeBootEnvironment::Create(GameState()->GetBiomeTransitionManager(), MakeConfig(EBiome::Swamp), FTransform::Identity, -1, false);
		// Enters the same biome in each round. This has to replace the Shutdown state left by the
		// round before, or the -1 case would still see it.
		Biomes()->EnterBiome(EBiome::Swamp, Environment->GetBiomeConfig(), Environment);
		Biomes()->BiomeTransitionSystem_Version = Case.Version;
		Biomes()->SetCurrentBiomeStateToShutdown();
		EXPECT_EQ(Biomes()->GetCurrentBiomeState() == EBiomeState::Shutdown, Case.bShutsDown);
		EXPECT_EQ(Biomes()->GetBiomeBootEnvironment(EBiome::Swamp) == Environment, Case.bKeepsEnvironment);
	}
}

TEST_F(FBiomeManagerTest, TheDestroySwitchDecidesWhetherTheShutDownGeneratorGoes)
{
	// The switch is looked up by its name, so renaming it in the game code ends this test at the
	// assert.
	IConsoleVariable* Destroy = IConsoleManager::Get().FindConsoleVariable(TEXT("BiomeManager.HandleLevelGenBaseActorDestroy"));
	ASSERT_NE(Destroy, nullptr);
	for (const bool bDestroy : {false, true})
	{
		Destroy->Set(bDestroy ? 1 : 0);
		ALevelGenBaseActor* LevelGen = World->SpawnActor<ALevelGenBaseActor>();
		Biomes()->EnterBiome(EBiome::Swamp, nullptr, nullptr);
		Biomes()->SetCurrentBiomeStateToRunning(LevelGen);
		// An empty callback is allowed here; the shutdown still runs to its end.
		Biomes()->SetCurrentBiomeStateToShutdown_BiomeTransitionSystem2(nullptr);
		EXPECT_EQ(IsValid(LevelGen), !bDestroy);
	}
	// Console variables belong to the process, not to the test, so the switch is put back to 0 for
	// the tests that follow.
	Destroy->Set(0);
}

TEST_F(FBiomeManagerTest, ConfigsAreFoundAmongTheLoadedAssetsOfEveryKind)
{
	EXPECT_EQ(Biomes()->GetBiomeConfigByBiome(EBiome::Swamp), nullptr);
	// An object of the derived class, to show that the search is not limited to the exact base
	// class.
	UBiomeConfig* Challenge = NewObject<UBiomeConfig_DailyChallenge>(GetTransientPackage());
	Challenge->Biome = EBiome::Swamp;
	// Rooted, because nothing else refers to the config and garbage collection could take it in
	// the middle of the test.
	Challenge->AddToRoot();
	Rooted.Add(Challenge);
	EXPECT_EQ(Biomes()->GetBiomeConfigByBiome(EBiome::Swamp), Challenge);
	EXPECT_EQ(Biomes()->GetBiomeConfigByBiome(EBiome::NoBiome), nullptr);
	UBiomeConfig* Second = NewObject<UBiomeConfig>(GetTransientPackage());
	Second->Biome = EBiome::Swamp;
	Second->AddToRoot();
	Rooted.Add(Second);
	EXPECT_EQ(Biomes()->GetBiomeConfigByBiome(EBiome::Swamp), Challenge) << "the first loaded stays the answer";
	// Changes the biome of a config that was already given as an answer, so an answer kept from
	// before must be checked again and not just repeated.
	Challenge->Biome = EBiome::Citadel;
	EXPECT_EQ(Biomes()->GetBiomeConfigByBiome(EBiome::Swamp), Second) << "a config moved to another biome is no answer for its old one";
	EXPECT_EQ(Biomes()->GetBiomeConfigByBiome(EBiome::Citadel), Challenge);
	Second->RemoveFromRoot();
	Second->MarkAsGarbage();
	// Moved back to the Swamp first, so both configs match by biome and nothing but their being
	// destroyed can rule them out.
	Challenge->Biome = EBiome::Swamp;
	Challenge->RemoveFromRoot();
	Challenge->MarkAsGarbage();
	EXPECT_EQ(Biomes()->GetBiomeConfigByBiome(EBiome::Swamp), nullptr) << "an asset being destroyed is skipped";
}

TEST_F(FBiomeManagerTest, TheRestartBiomeComesFromTheOverrideConfigElseTheStoryFlags)
{
	struct FCase
	{
		TArray<const TCHAR*> Flags;
		EBiome Expected;
	};
	// Flags are not cleared between cases, so they build up and each list repeats the ones before
	// it. The first act alone leads to the Swamp, both acts lead back to the Alien Forest, and the
	// mode flag on top of them picks the Swamp.
	const FCase Cases[] = {
		{{}, EBiome::AlienForest},
		{{TEXT("ActComplete01")}, EBiome::Swamp},
		{{TEXT("ActComplete01"), TEXT("ActComplete02")}, EBiome::AlienForest},
		{{TEXT("ActComplete01"), TEXT("ActComplete02"), TEXT("SwampMode")}, EBiome::Swamp},
	};
	for (const FCase& Case : Cases)
	{
		for (const TCHAR* Flag : Case.Flags)
		{
			SetFlag(Flag);
		}
		EXPECT_EQ(Biomes()->GetRestartBiome(), Case.Expected) << Case.Flags.Num() << " flags";
	}
	UBiomeConfig* Citadel = MakeConfig(EBiome::Citadel);
	// The override works through a loaded config, which is why the Citadel's was made first.
	Biomes()->SetRestartBiome(EBiome::Citadel);
	EXPECT_EQ(Biomes()->GetRestartBiomeConfig(), Citadel);
	EXPECT_EQ(Biomes()->GetRestartBiome(), EBiome::Citadel);
	// No config exists for this biome, so the override finds nothing. The three flags from the
	// last case are still set, and they give the Swamp.
	Biomes()->SetRestartBiome(EBiome::IceComplex);
	EXPECT_EQ(Biomes()->GetRestartBiome(), EBiome::Swamp) << "no Ice Complex asset: the flags decide again";
}

// Uses static functions, so it needs neither a world nor the fixture.
TEST(BiomeManagerTables, LevelNamesAndCounterpartsCoverEveryBiome)
{
	struct FCase
	{
		EBiome Biome;
		const TCHAR* LevelName;
		EBiome Counterpart;
	};
	// Counterparts mostly come in pairs that point at each other. The April demo is the exception:
	// it leads to the Swamp, whose own counterpart is the Alien Forest. The two tower biomes have
	// a counterpart but no level name, and COUNT shows what a value that is no biome gives. A new
	// biome needs a row here.
	const FCase Cases[] = {
		{EBiome::NoBiome, TEXT("None"), EBiome::NoBiome},
		{EBiome::AlienForest, TEXT("Shelter_AlienForest"), EBiome::Swamp},
		{EBiome::Swamp, TEXT("Shelter_Swamp"), EBiome::AlienForest},
		{EBiome::Citadel, TEXT("Shelter_Citadel"), EBiome::NoBiome},
		{EBiome::CrimsonDesert, TEXT("Shelter_CrimsonDesert"), EBiome::IceComplex},
		{EBiome::UnderwaterRuins, TEXT("Shelter_UnderwaterRuins"), EBiome::NoBiome},
		{EBiome::CrimsonCity, TEXT("Shelter_CrimsonCity"), EBiome::NoBiome},
		{EBiome::IceComplex, TEXT("Shelter_IceComplex"), EBiome::CrimsonDesert},
		{EBiome::CitadelPast, TEXT("Shelter_CitadelPast"), EBiome::NoBiome},
		{EBiome::ExcavationSite, TEXT("Shelter_ExcavationSite"), EBiome::NoBiome},
		{EBiome::Nightmare, TEXT("Shelter_Nightmare"), EBiome::NoBiome},
		{EBiome::AF_AprilDemo, TEXT("Shelter_AlienForest_AprilDemo"), EBiome::Swamp},
		{EBiome::Debug_Minimal, TEXT("Shelter_Debug_Minimal"), EBiome::NoBiome},
		{EBiome::TimelessTower, TEXT("None"), EBiome::TimelessTower_Open},
		{EBiome::TimelessTower_Open, TEXT("None"), EBiome::TimelessTower},
		{EBiome::COUNT, TEXT("None"), EBiome::NoBiome},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UBiomeManager::GetBiomeLevelNameFromId(Case.Biome).ToString(), Case.LevelName) << (int32)Case.Biome;
		EXPECT_EQ(UBiomeManager::GetTimetravelCounterpartBiome(Case.Biome), Case.Counterpart) << (int32)Case.Biome;
	}
	const TArray<EBiome> All = UBiomeManager::GetAllBiomes();
	// The table above has 16 rows; COUNT is not a biome, which leaves 15 with NoBiome included.
	ASSERT_EQ(All.Num(), 15);
	EXPECT_EQ(All.Last(), EBiome::TimelessTower_Open);
	// NoBiome takes index 0, so the first real biome is at index 1.
	EXPECT_EQ(UBiomeManager::GetAllBiomeNameStrings()[1], TEXT("AlienForest"));
	EXPECT_EQ(UBiomeManager::GetPerBiomeComponentsTag(), FName(TEXT("BiomeComponents")));
}

namespace
{
	class FBiomeRoomPostProcessTest : public FBiomeManagerTest
	{
	protected:
		// An actor in the room's level with the given actor tag and one component tagged Swamp.
		AActor* SpawnRoomActor(ULevel* Level, FName ActorTag)
		{
			AActor* Actor = World->SpawnActor<AActor>();
			Actor->Tags.Add(ActorTag);
			USceneComponent* Tagged = NewObject<USceneComponent>(Actor);
			Tagged->ComponentTags.Add(TEXT("Swamp"));
			Tagged->RegisterComponent();
			// The actor was spawned into the world's own level, so it is listed in the room's
			// level by hand, where the room's postprocess looks for actors.
			Level->Actors.Add(Actor);
			return Actor;
		}
	};
}

TEST_F(FBiomeRoomPostProcessTest, TheOtherTimelinesActorsGoAndTaggedActorsLoseTheirComponents)
{
	// The Alien Forest is the current biome and the Swamp its counterpart, which decides what
	// happens to the tags below.
	Biomes()->EnterBiome(EBiome::AlienForest, nullptr, nullptr);
	ALevelGenRoomStreamingActor* Room = World->SpawnActor<ALevelGenRoomStreamingActor>();
	ULevelStreamingDynamic* Streamed = StreamShippedTestLevel(World, TEXT("/Game/Maps/Rooms/Corner_Small"), 1);
	ASSERT_NE(Streamed, nullptr);
	ULevel* Level = Streamed->GetLoadedLevel();
	// Ties the streamed level to the room; the postprocess gets just the room and reaches the
	// actors through this handle.
	Room->StreamingHandles.AddDefaulted_GetRef().FullLevel = Streamed;
	// The three actors carry the same Swamp component and differ in their actor tag alone, so the
	// tag explains the different outcomes.
	AActor* OtherTimeline = SpawnRoomActor(Level, TEXT("Swamp"));
	AActor* PerBiome = SpawnRoomActor(Level, TEXT("BiomeComponents"));
	AActor* Untouched = SpawnRoomActor(Level, TEXT("AlienForest"));

	Biomes()->LevelGenRoomPostLoadPostprocess(Room);

	EXPECT_FALSE(IsValid(OtherTimeline));
	ASSERT_TRUE(IsValid(PerBiome));
	// A destroyed component may still be listed on its actor, so the search counts valid ones.
	EXPECT_FALSE(PerBiome->GetComponents().ContainsByPredicate([](const UActorComponent* C) { return IsValid(C) && C->ComponentHasTag(TEXT("Swamp")); }));
	// Tagged for the current biome, this actor keeps even its Swamp component: components are
	// removed from actors that carry the BiomeComponents tag.
	EXPECT_TRUE(Untouched->GetComponents().ContainsByPredicate([](const UActorComponent* C) { return IsValid(C) && C->ComponentHasTag(TEXT("Swamp")); }));
}
