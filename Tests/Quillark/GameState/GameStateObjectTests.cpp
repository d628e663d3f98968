/*
 * Acts on the server's game state directly and checks what follows there, on the client and in the
 * recorded analytics: map id and seed, helper managers, room coordinates, map completion,
 * transition screens and state events. Some results come only after a delay or after replication,
 * so the tests run the paired worlds on with AdvanceTime or StepUntil before they look. Two
 * derived fixtures change just the map name before the pair starts, which gives the game state its
 * fast-boot or shelter behaviour.
 */
#include "CorvainGameState.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/GameTransitionScreenVideo.h"
#include "GameStateTestFixture.h"
#include "Math/TranslationMatrix.h"
#include "UI/Map/MinimapPainter.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
using FGameStateObjectTest = FGameStateCoopTest;

// Gives a pointer into the event's own attribute array, or null when no name matches. The whole
// name is compared, type prefix included, so "generator_random_seed" alone does not find
// "*int32:generator_random_seed".
const FAnalyticsEventAttribute* FindAttribute(const FAnalyticsProviderRecording::FRecordedEvent& Event, const TCHAR* Key)
{
	return Event.Attributes.FindByPredicate([Key](const FAnalyticsEventAttribute& A) { return A.AttrName == Key; });
}

TEST_F(FGameStateObjectTest, LevelIdFollowsTheLevelAndTheGeneratorsSeed)
{
	EXPECT_EQ(ACorvainGameState::GetCurrentMapId(), TEXT("NetMap:0"));
	ARadudLevelGenActor* LevelGen = ServerWorld->SpawnActor<ARadudLevelGenActor>();
	// OnMapGenerated is passed no seed, so 12 can reach the game state only through this actor. It
	// turns the id from "NetMap:0" into "NetMap:12".
	LevelGen->Random.Initialize(12);

	Server()->OnMapGenerated(NewObject<ULevelGenMapIngame>(Server()), FTransform::Identity, nullptr);

	EXPECT_EQ(Server()->GetLevelGenerationSeed(), 12);
	EXPECT_EQ(ACorvainGameState::GetCurrentMapId(), TEXT("NetMap:12"));
	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Starts = Analytics->FindEvents(TEXT("GameStart"));
	// An ASSERT, because the lines below index Starts[0] and must not run on an empty array.
	ASSERT_EQ(Starts.Num(), 1);
	EXPECT_EQ(FindAttribute(*Starts[0], TEXT("*int32:generator_random_seed"))->AttrValueNumber, 12.0);
	EXPECT_EQ(FindAttribute(*Starts[0], TEXT("*map_name"))->AttrValueString, TEXT("NetMap"));
	EXPECT_EQ(FindAttribute(*Starts[0], TEXT("level_id"))->AttrValueString, TEXT("NetMap:12"));

	// GetCurrentMapId is static and can still be called once the game state is gone. It then gives
	// an empty id, not the last one.
	Server()->Destroy();
	EXPECT_EQ(ACorvainGameState::GetCurrentMapId(), TEXT(""));
}

TEST_F(FGameStateObjectTest, ASecondMapKeepsTheFirstAndStartsNobodyAgain)
{
	ServerWorld->SpawnActor<ARadudLevelGenActor>();
	ULevelGenMapIngame* First = NewObject<ULevelGenMapIngame>(Server());
	ULevelGenMapIngame* Second = NewObject<ULevelGenMapIngame>(Server());

	Server()->OnMapGenerated(First, FTransform::Identity, nullptr);
	Server()->OnMapGenerated(Second, FTransform::Identity, nullptr);

	// The second map is dropped whole: the pointer stays on the first, and two calls leave one
	// GameStart event.
	EXPECT_EQ(Server()->GeneratedMap, First);
	EXPECT_TRUE(Server()->HavePlayersStarted());
	EXPECT_EQ(Analytics->FindEvents(TEXT("GameStart")).Num(), 1);
}

TEST_F(FGameStateObjectTest, ManagersAlreadyInTheLevelAreKeptUnlessTheyAreGoing)
{
	// A game state set up later in the same level finds the managers the first one spawned.
	AGameStateUnderTest* First = Server();
	AMinimapPainter* Existing = First->GetMinimapPainter();
	ASSERT_NE(Existing, nullptr);
	const ACorvainGameState* Second = ServerWorld->SpawnActor<ACorvainGameState>();
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second->GetMinimapPainter(), Existing);
	EXPECT_EQ(Second->GetEnemyMessageManager(), First->GetEnemyMessageManager());
	EXPECT_EQ(Second->GetRoomSpawnerDebug(), First->GetRoomSpawnerDebug());

	// A destroyed actor keeps its memory until garbage collection, so the pointer can still be
	// compared below. The third game state must not adopt it and has to come up with another
	// painter.
	Existing->Destroy();
	const ACorvainGameState* Third = ServerWorld->SpawnActor<ACorvainGameState>();
	ASSERT_NE(Third, nullptr);
	ASSERT_NE(Third->GetMinimapPainter(), nullptr);
	EXPECT_NE(Third->GetMinimapPainter(), Existing);
	// A game state registers itself with its world when it spawns, so the third is the current one
	// by now. This puts the first back.
	ServerWorld->SetGameState(First);
}

TEST_F(FGameStateObjectTest, OnlyTheServerWiresTheRoomActivationToTheBiomes)
{
	// Looks for this exact pair of object and function, so both managers must be the ones that the
	// given game state itself holds.
	auto IsWired = [](const ACorvainGameState* GameState) {
		return GameState->GetBiomeManager()->OnBiomeStateChanged.IsAlreadyBound(GameState->GetRoomActivationManager(), &URadudRoomActivationManager::OnMapReady);
	};
	EXPECT_TRUE(IsWired(Server()));
	EXPECT_FALSE(IsWired(Client()));
	EXPECT_TRUE(Server()->GetLevelGenParameters().bInitialized);
}

TEST_F(FGameStateObjectTest, WorldToRoomLocationIsRelativeToAnExistingRoom)
{
	ULevelGenMapIngame* Ingame = NewObject<ULevelGenMapIngame>(Server());
	Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
	// Room 0 lies at the origin and room 1 lies 1000 units along X.
	for (int32 Index = 0; Index < 2; ++Index)
	{
		FLevelGenMapRoomInstance Room;
		Ingame->MapData->SetupRoomInstance(Room, nullptr, FTranslationMatrix(FVector(1000.f * Index, 0.f, 0.f)));
		Ingame->MapData->Rooms.Add(Room);
	}
	// The conversion is given only a room index and finds the room through the biome manager's
	// current map, so the map must be set first.
	Server()->GetBiomeManager()->SetCurrentBiomeMap(Ingame, nullptr);
	const FVector Location(1500.f, 20.f, 30.f);
	struct FCase
	{
		int32 RoomIndex;
		FVector Expected;
	};
	// Room 1 starts at X 1000, so 1500 becomes 500 while Y and Z stay. Room 0 is at the origin and
	// leaves the location as it is. Indices -1 and 2 lie just outside the two rooms and give the
	// zero vector.
	const FCase Cases[] = {{-1, FVector::ZeroVector}, {0, Location}, {1, FVector(500.f, 20.f, 30.f)}, {2, FVector::ZeroVector}};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Server()->WorldToRoomLocation(Location, Case.RoomIndex).Equals(Case.Expected)) << Case.RoomIndex;
	}
}

TEST_F(FGameStateObjectTest, PushedDebugStringsAreNotShown)
{
	Server()->PushDebugString(TEXT("hello"), 5.f);
	// Both outputs start with values other than the expected ones, which shows that GetDebugString
	// overwrites them.
	FString Text = TEXT("stale");
	bool bEveryFrame = true;
	Server()->GetDebugString(Text, bEveryFrame);
	EXPECT_EQ(Text, TEXT(""));
	EXPECT_FALSE(bEveryFrame);
}

TEST_F(FGameStateObjectTest, MapCompletesOnlyOnceEveryLockIsReleased)
{
	AGameStateUnderTest* First = Server();
	AGameStateUnderTest* Fresh = ServerWorld->SpawnActor<AGameStateUnderTest>();
	// Spawning made Fresh the world's current game state. The first takes that place again, and
	// the test works on Fresh through its pointer.
	ServerWorld->SetGameState(First);
	// Extra releases do not count against later locks.
	Fresh->UnlockMapCompletion();
	Fresh->UnlockMapCompletion();
	// If the two early releases counted, the total would stand at -2 and these two locks would
	// bring it to 0, completing the map. Instead, two locks need two releases of their own.
	Fresh->LockMapCompletion();
	Fresh->LockMapCompletion();
	// This wait is twice the 0.3 seconds that are enough after the last release, so it is the lock
	// that holds completion back, not a short wait.
	AdvanceTime(0.6f);
	EXPECT_FALSE(Fresh->IsMapComplete());
	Fresh->UnlockMapCompletion();
	AdvanceTime(0.6f);
	EXPECT_FALSE(Fresh->IsMapComplete());
	Fresh->UnlockMapCompletion();
	AdvanceTime(0.3f);
	EXPECT_TRUE(Fresh->IsMapComplete());
	EXPECT_TRUE(Fresh->IsGameplayReady());
}

// Nobody plays behind a transition screen: gameplay waits from the screen's start until it
// completes. The screen's video ends it, and it completes only once it is ready and unlocked.
TEST_F(FGameStateObjectTest, GameplayWaitsForATransitionScreenUntilItCompletes)
{
	ASSERT_TRUE(Server()->IsGameplayReady());
	UGameTransitionScreenVideo* Screen = Cast<UGameTransitionScreenVideo>(Server()->GetGameTransitionScreen());
	ASSERT_NE(Screen, nullptr) << "the game state's screen shows the game's own content";
	Screen->StartTransition(EGameTransitionMode::Resume, nullptr);
	// Keeps the screen from completing when its video ends, so that the Finished state can be seen
	// on its own.
	Screen->SetReady(false);
	EXPECT_FALSE(Server()->IsGameplayReady());
	EXPECT_TRUE(Screen->IsVideoRunning());

	AdvanceTime(Screen->VideoSeconds + 0.2f);
	EXPECT_EQ(Screen->GetState().State, EGameTransitionScreenState::Finished) << "the video is over";
	EXPECT_FALSE(Screen->IsVideoRunning());
	EXPECT_FALSE(Server()->IsGameplayReady()) << "not ready yet";
	// The lock is taken before the screen becomes ready. In the other order, it would be ready and
	// unlocked at once, with nothing left to hold it.
	Screen->LockTransition();
	Screen->SetReady(true);
	AdvanceTime(0.2f);
	EXPECT_FALSE(Server()->IsGameplayReady()) << "locked";

	Screen->UnlockTransition();
	AdvanceTime(0.2f);
	EXPECT_EQ(Screen->GetState().State, EGameTransitionScreenState::Completed);
	EXPECT_TRUE(Server()->IsGameplayReady());
	ASSERT_TRUE(StepUntil([&] { return Client()->GetGameTransitionScreen()->GetState().State == EGameTransitionScreenState::Completed; }));
	EXPECT_TRUE(Client()->IsGameplayReady());
}

TEST_F(FGameStateObjectTest, LevelCompleteContinuingAtOnceRaisesNoEventOnTheHost)
{
	Server()->SetCurrentGameState(EGameState::Game);
	ASSERT_TRUE(StepUntil([&] { return Client()->GetCurrentGameState() == EGameState::Game; }));
	// Must be set before the change to LevelComplete, whose event on the host depends on it.
	Server()->SetContinueNextLevelImmediately(true);
	Server()->SetCurrentGameState(EGameState::LevelComplete);
	ASSERT_TRUE(StepUntil([&] { return Client()->GetCurrentGameState() == EGameState::LevelComplete; }));

	// The host did change state, as the client's value shows. Only its event is held back, while
	// the client raises both.
	EXPECT_EQ(Server()->StateEvents, TArray<EGameState>({EGameState::Game}));
	EXPECT_EQ(Client()->StateEvents, TArray<EGameState>({EGameState::Game, EGameState::LevelComplete}));
}

// A fast-boot level: gameplay is ready while a biome boots or runs, and a client follows the
// host's restart with a level reset of its own.
class FFastBootGameStateTest : public FGameStateCoopTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		// The base call picks the game mode that brings in the game state under test, so an
		// override has to keep it.
		FGameStateCoopTest::ConfigureNetPair(InOptions);
		InOptions.MapName = TEXT("FastBoot_Test");
	}
};

TEST_F(FFastBootGameStateTest, GameplayIsReadyOnceABiomeBoots)
{
	EXPECT_TRUE(Server()->IsFastBooting());
	EXPECT_TRUE(Server()->IsGeneratedMap());
	EXPECT_FALSE(Server()->IsGameplayReady());
	Server()->GetBiomeManager()->SetCurrentBiome(EBiome::AlienForest);
	Server()->GetBiomeManager()->SetCurrentBiomeState(EBiomeState::Booting);
	EXPECT_TRUE(Server()->IsGameplayReady());
}

TEST_F(FFastBootGameStateTest, RestartingResetsTheClientsLevelAfterAMoment)
{
	Server()->SetCurrentGameState(EGameState::Game);
	Server()->SetCurrentGameState(EGameState::Restarting);
	ASSERT_TRUE(StepUntil([&] { return Client()->GetCurrentGameState() == EGameState::Restarting; }));
	// The client knows of the restart but has not reset yet. The count goes from 0 to 1 during the
	// 0.3 seconds that follow.
	EXPECT_EQ(Client()->GetMasterOverseer()->GetNumBiomeDataResets(), 0);

	AdvanceTime(0.3f);

	EXPECT_EQ(Client()->GetMasterOverseer()->GetNumBiomeDataResets(), 1);
	// The delayed reset belongs to the client, so the host's overseer counts none.
	EXPECT_EQ(Server()->GetMasterOverseer()->GetNumBiomeDataResets(), 0);
	EXPECT_EQ(Client()->StateEvents.Last(), EGameState::Restarting);
}
}

namespace
{
// A shelter level: the loading screen stays until the generated map is complete.
class FShelterGameStateTest : public FGameStateCoopTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		FGameStateCoopTest::ConfigureNetPair(InOptions);
		InOptions.MapName = TEXT("Shelter_Test");
	}
};

TEST_F(FShelterGameStateTest, TheMapCompletesOnceGeneratedAndReleasesTheLoadingScreen)
{
	AdvanceTime(0.5f);
	// The count is asked for without a world and may include other holders' locks. The test
	// therefore expects one fewer than before, say 2 down to 1, and not zero.
	const int32 LocksBefore = UZRNScreenBlueprintLibrary::GetLoadingScreenLockCount();
	EXPECT_GE(LocksBefore, 1);
	EXPECT_FALSE(Server()->IsMapComplete());
	EXPECT_FALSE(Server()->IsGameplayReady());

	ARadudLevelGenActor* LevelGen = ServerWorld->SpawnActor<ARadudLevelGenActor>();
	Server()->GetBiomeManager()->SetCurrentBiome(EBiome::AlienForest);
	Server()->OnMapGenerated(NewObject<ULevelGenMapIngame>(Server()), FTransform::Identity, nullptr);
	AdvanceTime(0.3f);

	EXPECT_TRUE(Server()->IsMapComplete());
	EXPECT_TRUE(Server()->IsGameplayReady());
	EXPECT_EQ(UZRNScreenBlueprintLibrary::GetLoadingScreenLockCount(), LocksBefore - 1);
	// The test sets neither this state nor the generator below. Both follow from spawning the
	// actor, choosing the biome and reporting the map.
	EXPECT_EQ(Server()->GetBiomeManager()->GetCurrentBiomeState(), EBiomeState::Running);
	EXPECT_EQ(Server()->GetBiomeManager()->m_biomeLevelGen, LevelGen);
}
}
