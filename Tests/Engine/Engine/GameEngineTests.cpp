/*
 * Runs a whole game engine without a configured project and checks start, travel, pausing, console
 * commands and pawn switches. The fixture starts an engine for each test, makes it the global one
 * and takes it down again, with the project's map settings hidden meanwhile. Tests move the game
 * on by calling the engine's Tick, since travel is only queued until then. The random seed test
 * stands apart from the fixture and runs just the base engine's Init.
 */
#include "EngineTestActors.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/GameState.h"
#include "GameFramework/InputScriptConditions.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDevice.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	class FCapturedOutput : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(V); }

		TArray<FString> Lines;
	};

	TAutoConsoleVariable<int32> CVarExecValue(TEXT("enginetest.ExecValue"), 1, TEXT("Set through the engine's Exec in tests."));
}

class FGameEngineTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		// Has to come before Init and Start, so that the engine starts without these settings.
		HideGameMapsSettings();
		Engine = NewObject<UGameEngine>(GetTransientPackage());
		// Rooted because the fixture's raw pointer does not protect the engine from garbage
		// collection.
		Engine->AddToRoot();
		GEngine = Engine;
		Engine->Init();
		Engine->Start();
	}

	virtual void TearDown() override
	{
		// PreExit runs while GEngine still points at the engine. The pointer is cleared next, so
		// it does not dangle once the object is collected, and the engine leaves the root set
		// before it is marked, because a rooted object would be kept.
		Engine->PreExit();
		GEngine = nullptr;
		Engine->RemoveFromRoot();
		Engine->MarkAsGarbage();
		CollectGarbage(RF_NoFlags);
		RestoreGameMapsSettings();
	}

	// These cases start the engine as an unconfigured game does. Another test of this process may
	// have loaded the project's engine settings (start map, game instance and mode classes), so
	// they are taken out for the case and put back after it.
	void HideGameMapsSettings()
	{
		ASSERT_NE(GConfig, nullptr);
		for (const TCHAR* Key : GameMapsKeys)
		{
			FString Value;
			if (GConfig->GetString(GameMapsSection, Key, Value, GEngineIni))
			{
				// Only keys that were present are remembered, so the restore adds none that the
				// configuration did not have.
				HiddenSettings.Add(Key, Value);
				GConfig->RemoveKey(GameMapsSection, Key, GEngineIni);
			}
		}
	}

	void RestoreGameMapsSettings()
	{
		for (const TPair<FString, FString>& Setting : HiddenSettings)
		{
			GConfig->SetString(GameMapsSection, *Setting.Key, *Setting.Value, GEngineIni);
		}
		HiddenSettings.Reset();
	}

	// Asked anew on each call, because opening a level replaces the world.
	UWorld* GetWorld() const { return Engine->GameInstance->GetWorld(); }

	UGameEngine* Engine = nullptr;
	TMap<FString, FString> HiddenSettings;
	static constexpr const TCHAR* GameMapsSection = TEXT("/Script/EngineSettings.GameMapsSettings");
	static constexpr const TCHAR* GameMapsKeys[] = {TEXT("GameDefaultMap"), TEXT("GameInstanceClass"), TEXT("GlobalDefaultGameMode")};
};

TEST_F(FGameEngineTest, StartOpensAWorldWithTheLocalPlayerLoggedIn)
{
	UWorld* World = GetWorld();
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(World->GetMapName(), FString(TEXT("Untitled")));
	EXPECT_TRUE(World->HasBegunPlay());
	ASSERT_NE(World->GetAuthGameMode(), nullptr);
	ASSERT_NE(World->GetGameState(), nullptr);

	APlayerController* Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	EXPECT_EQ(Controller->Player, Engine->GameInstance->GetFirstGamePlayer());
	EXPECT_EQ(Engine->GameInstance->GetFirstLocalPlayerController(), Controller);
	ASSERT_NE(Controller->PlayerState, nullptr);
	// The player is linked from several sides (game state, controller, pawn and player state), and
	// login has to set all of them.
	EXPECT_TRUE(World->GetGameState()->PlayerArray.Contains(Controller->PlayerState));
	ASSERT_NE(Controller->GetPawn(), nullptr);
	EXPECT_EQ(Controller->GetPawn()->GetController(), Controller);
	EXPECT_EQ(Controller->PlayerState->GetPawn(), Controller->GetPawn());
	EXPECT_TRUE(Controller->GetPawn()->IsLocallyControlled());
	EXPECT_TRUE(Controller->GetPawn()->HasActorBegunPlay());
}

TEST_F(FGameEngineTest, AHUDSetAfterPlayBeganKnowsItsPlayerAsItsPlayBegins)
{
	APlayerController* Controller = GetWorld()->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	// As a co-op client's controller is told its HUD class once its world plays.
	Controller->ClientSetHUD(ATestOwnerHUD::StaticClass());
	const ATestOwnerHUD* HUD = Controller->GetHUD<ATestOwnerHUD>();
	ASSERT_NE(HUD, nullptr);
	EXPECT_TRUE(HUD->HasActorBegunPlay());
	// The HUD stored its owner during BeginPlay, so this fails if the owner is set only after play
	// has begun.
	EXPECT_EQ(HUD->OwnerAtBeginPlay, Controller);
}

TEST_F(FGameEngineTest, OpenLevelReplacesTheWorldOnTheNextFrame)
{
	UWorld* OldWorld = GetWorld();
	// Weak pointers tell whether the old world and pawn are really gone after the travel; the raw
	// OldWorld must not be followed by then.
	TWeakObjectPtr<UWorld> WeakOldWorld(OldWorld);
	TWeakObjectPtr<APawn> OldPawn(OldWorld->GetFirstPlayerController()->GetPawn());

	UGameplayStatics::OpenLevel(OldWorld, TEXT("Arena"), true, TEXT("game=GameMode"));
	// OpenLevel only queues the travel: the old world stays current until the engine ticks.
	EXPECT_EQ(GetWorld(), OldWorld);
	Engine->Tick(1.f / 60.f);

	UWorld* NewWorld = GetWorld();
	ASSERT_NE(NewWorld, nullptr);
	EXPECT_FALSE(WeakOldWorld.IsValid());
	EXPECT_FALSE(OldPawn.IsValid());
	EXPECT_EQ(UGameplayStatics::GetCurrentLevelName(NewWorld), FString(TEXT("Arena")));
	AGameMode* GameMode = NewWorld->GetAuthGameMode<AGameMode>();
	ASSERT_NE(GameMode, nullptr);
	// One local player: the match starts at once and the player gets a pawn.
	EXPECT_EQ(GameMode->GetMatchState(), MatchState::InProgress);
	EXPECT_EQ(NewWorld->GetGameState<AGameState>()->GetMatchState(), MatchState::InProgress);
	ASSERT_NE(NewWorld->GetFirstPlayerController(), nullptr);
	EXPECT_NE(NewWorld->GetFirstPlayerController()->GetPawn(), nullptr);
}

TEST_F(FGameEngineTest, PausingThroughThePlayerStopsGameTime)
{
	UWorld* World = GetWorld();
	Engine->Tick(0.1f);
	ASSERT_TRUE(UGameplayStatics::SetGamePaused(World, true));
	const double Paused = World->GetTimeSeconds();

	Engine->Tick(0.1f);

	// Compared for equality, since a paused frame must add nothing at all to the game time.
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), Paused);
	ASSERT_TRUE(UGameplayStatics::SetGamePaused(World, false));
	Engine->Tick(0.1f);
	EXPECT_GT(World->GetTimeSeconds(), Paused);
}

TEST_F(FGameEngineTest, ExecSetsAndPrintsConsoleVariables)
{
	FCapturedOutput Output;

	EXPECT_TRUE(Engine->Exec(GetWorld(), TEXT("enginetest.ExecValue 5"), Output));
	EXPECT_EQ(CVarExecValue.GetValueOnGameThread(), 5);
	Output.Lines.Reset();
	// The name alone prints the value, while a name with a value sets it.
	EXPECT_TRUE(Engine->Exec(GetWorld(), TEXT("enginetest.ExecValue"), Output));
	ASSERT_EQ(Output.Lines.Num(), 1);
	EXPECT_TRUE(Output.Lines[0].Contains(TEXT("5")));

	Output.Lines.Reset();
	// An unknown command returns false but still prints one line.
	EXPECT_FALSE(Engine->Exec(GetWorld(), TEXT("enginetest.NoSuchThing 3"), Output));
	EXPECT_EQ(Output.Lines.Num(), 1);
}

TEST_F(FGameEngineTest, OpenLeavesForTheMapItNamesAndAScriptWaitsUntilItIsThere)
{
	FCapturedOutput Output;
	// The doubled space and the one at the end must not get into the travel URL. The engine is not
	// ticked in this test, so the travel stays queued and its URL can be read.
	EXPECT_TRUE(Engine->Exec(GetWorld(), TEXT("open  Shelter_TestBiome?listen "), Output));
	const FWorldContext* Context = Engine->GetWorldContextFromWorld(GetWorld());
	ASSERT_NE(Context, nullptr);
	EXPECT_EQ(Context->TravelURL, TEXT("Shelter_TestBiome?listen"));
	EXPECT_TRUE(Engine->Exec(GetWorld(), TEXT("open"), Output));
	// Output was not reset after the first command, so a count of one also shows that a successful
	// open prints nothing.
	EXPECT_EQ(Output.Lines.Num(), 1) << "no map: says so";
	EXPECT_EQ(Context->TravelURL, TEXT("Shelter_TestBiome?listen")) << "and travels nowhere else";

	const FInputScriptConditions::FCondition* OnMap = FInputScriptConditions::Find(TEXT("map"));
	ASSERT_NE(OnMap, nullptr);
	const FString Here = GetWorld()->GetMapName();
	// The map name is matched whole and without regard to case: upper case passes, a longer name
	// does not.
	EXPECT_TRUE((*OnMap)(*GetWorld(), {Here.ToUpper()}));
	EXPECT_FALSE((*OnMap)(*GetWorld(), {Here + TEXT("_Other")}));
	EXPECT_FALSE((*OnMap)(*GetWorld(), {})) << "which map is a word of its own";
}

TEST_F(FGameEngineTest, StatTogglesAStatDisplayByName)
{
	FCapturedOutput Output;
	EXPECT_TRUE(Engine->Exec(GetWorld(), TEXT("stat FPS"), Output));
	// Display names ignore case: switched on as FPS, found as fps.
	EXPECT_TRUE(Engine->IsStatShown(TEXT("fps")));
	EXPECT_FALSE(Engine->IsStatShown(TEXT("unit")));
	EXPECT_TRUE(Engine->Exec(GetWorld(), TEXT("stat fps"), Output));
	EXPECT_FALSE(Engine->IsStatShown(TEXT("fps"))) << "a second time hides it";
	EXPECT_TRUE(Engine->Exec(GetWorld(), TEXT("stat"), Output));
	// The count covers all three commands, so the two toggles printed nothing.
	EXPECT_EQ(Output.Lines.Num(), 1) << "no name: says so, shows nothing";
}

namespace
{
	TArray<int32> DrawRands(int32 Count)
	{
		TArray<int32> Draws;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Draws.Add(FMath::Rand());
		}
		return Draws;
	}
}

TEST(GameEngineRandSeedTest, EachEngineStartSeedsRandDifferentlyUnlessTheSeedIsFixed)
{
	const FString SavedCommandLine = FCommandLine::Get();
	UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage());
	FCommandLine::Set(TEXT(""));
	// Rand gets the same seed before both runs. If Init did not seed it anew, the two lists would
	// be equal.
	FMath::RandInit(1);
	// The qualified call runs the base class's Init alone, without what UGameEngine adds to it.
	Engine->UEngine::Init();
	const TArray<int32> FirstRun = DrawRands(8);
	FMath::RandInit(1);
	Engine->UEngine::Init();
	const TArray<int32> SecondRun = DrawRands(8);
	EXPECT_NE(FirstRun, SecondRun);
	for (int32 Draw : FirstRun)
	{
		EXPECT_GE(Draw, 0);
		EXPECT_LE(Draw, 32767);
	}

	FCommandLine::Set(TEXT("-FIXEDSEED"));
	Engine->UEngine::Init();
	const TArray<int32> Fixed = DrawRands(8);
	// With the fixed seed, the draws must match those after seeding with 0.
	FMath::RandInit(0);
	EXPECT_EQ(Fixed, DrawRands(8));
	// The command line belongs to the whole process, so later tests need the saved one back.
	FCommandLine::Set(*SavedCommandLine);
}

// The local player leaves its pawn for another and comes back before any collection (a switch
// of pawns and back): the pawn's input component is made again each time, so input still works.
TEST_F(FGameEngineTest, APawnPossessedAgainBeforeACollectionGetsItsInputComponentBack)
{
	UWorld* World = GetWorld();
	APlayerController* Controller = World->GetFirstPlayerController();
	ASSERT_NE(Controller, nullptr);
	APawn* First = Controller->GetPawn();
	ASSERT_NE(First, nullptr);
	ASSERT_NE(First->InputComponent, nullptr);
	FActorSpawnParameters Params;
	APawn* Second = World->SpawnActor<APawn>(First->GetClass(), Params);
	ASSERT_NE(Second, nullptr);
	// Several rounds, because from the second on, input components dropped in earlier rounds may
	// still be waiting for collection when a new one is made.
	for (int32 Switch = 0; Switch < 3; ++Switch)
	{
		Controller->Possess(Second);
		// Possessing Second releases First, which must let go of its input component at once.
		EXPECT_EQ(First->InputComponent, nullptr);
		Controller->Possess(First);
		ASSERT_TRUE(IsValid(First->InputComponent)) << "switch " << Switch;
		EXPECT_TRUE(First->InputComponent->IsRegistered());
	}
}
