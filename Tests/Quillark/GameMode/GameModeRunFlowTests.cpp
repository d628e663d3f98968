/*
 * Takes a host and one client through login, death, game over, restart and travel to the next
 * level, and checks both machines. Tests act on the server, where results are mostly read straight
 * after the call; what must cross the network is polled with StepUntil. Runs move through the game
 * state, the match state and the biome manager, which the tests set by hand in place of real level
 * loading. The static PersistentDataForNextLevel outlives the worlds, so it carries data between
 * levels and must not be left filled for a later test.
 */
#include "GameModeCoopTest.h"

#include "AkAudioDevice.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "TimeDilationManagerComponent.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Returns the first attribute of that name, or null. The pointer leads into the event's own array
// and is good only while the event stays in place.
const FAnalyticsEventAttribute* FindAttribute(const FAnalyticsProviderRecording::FRecordedEvent& Event, const TCHAR* Name)
{
	for (const FAnalyticsEventAttribute& Attribute : Event.Attributes)
	{
		if (Attribute.AttrName == Name)
		{
			return &Attribute;
		}
	}
	return nullptr;
}
}

// Both logins happened in SetUp, so the test only looks at what they left behind.
TEST_F(FGameModeCoopTest, HostLoginDrawsItsOwnSeedAndTheClientTakesItWithTetheringBothWays)
{
	auto* Host = Cast<ACorvainPlayerController>(HostPC());
	auto* Client = Cast<ACorvainPlayerController>(ServerSidePC());
	ASSERT_NE(Host, nullptr);
	ASSERT_NE(Client, nullptr);

	// One "PlayerJoin" for the client only.
	EXPECT_EQ(CountEvents(TEXT("PlayerJoin")), 1);
	EXPECT_EQ(Client->RandomSeed, Host->RandomSeed);
	EXPECT_EQ(Client->GetTetherPartner(), Host);
	EXPECT_EQ(Host->GetTetherPartner(), Client);
	EXPECT_EQ(ServerState()->HostTransitionInfo.TransitionType, EBiomeTransitionType::Teleport);

	// The seed reaches the client's own controller.
	ASSERT_TRUE(StepUntil([&] {
		// The client's controller is looked up again on each poll, because both it and its seed
		// arrive by replication.
		auto* ClientOwn = Cast<ACorvainPlayerController>(ClientPC());
		return ClientOwn != nullptr && ClientOwn->RandomSeed == Host->RandomSeed;
	}));
}

TEST_F(FGameModeCoopTest, ClientLogoutReportsTheTimeSinceItJoined)
{
	// Taken at the start of the test, slightly after the real join in SetUp. The tolerance of 0.05
	// s below has to cover that gap.
	const float JoinTime = static_cast<float>(ServerWorld->GetTimeSeconds());
	AdvanceTime(2.f);
	ServerSide()->Close();

	// Closing the connection logs the player out within the call, so the event is there without
	// another step.
	const TArray<const FAnalyticsProviderRecording::FRecordedEvent*> Leaves = Analytics->FindEvents(TEXT("PlayerLeave"));
	ASSERT_EQ(Leaves.Num(), 1);
	const FAnalyticsEventAttribute* Duration = FindAttribute(*Leaves[0], TEXT("float:duration_secs"));
	ASSERT_NE(Duration, nullptr);
	EXPECT_NEAR(Duration->AttrValueNumber, ServerWorld->GetTimeSeconds() - JoinTime, 0.05);
	// The join came before the two seconds were advanced, so the reported time cannot be shorter
	// than that.
	EXPECT_GE(Duration->AttrValueNumber, 2.0);
}

// Each leaving player's join time goes at its logout: a key left behind would name a collected
// controller, and the next collection would read it (the sanitizer build stops on that).
TEST_F(FGameModeCoopTest, PlayersThatJoinAndLeaveTwiceLeaveNoJoinTimeBehind)
{
	// The count is compared with this start value throughout. If it is 1, the test sees 1, 0 after
	// the first leave, 1 after the second join and 0 again at the end.
	const int32 Before = GameMode()->NumJoinTimes();
	ASSERT_GE(Before, 1) << "the client's join time";
	ServerSide()->Close();
	EXPECT_EQ(GameMode()->NumJoinTimes(), Before - 1);
	CollectGarbage(RF_NoFlags);

	constexpr uint32 SecondAddress = 2;
	UNetDriver* Second = Link->AddClient(nullptr, SecondAddress);
	ASSERT_NE(Second, nullptr);
	// Looked up on each use, since the server has no connection for this address until the new
	// client's packets have been handled.
	const auto SecondSide = [&] { return Link->GetServerSideConnection(SecondAddress); };
	ASSERT_TRUE(StepUntil([&] {
		// The test added this driver itself, so it also ticks it in each poll; without that the
		// login would not proceed.
		Second->TickNet(DeltaSeconds);
		return SecondSide() != nullptr && SecondSide()->PlayerController != nullptr;
	}));
	EXPECT_EQ(GameMode()->NumJoinTimes(), Before);
	SecondSide()->Close();
	EXPECT_EQ(GameMode()->NumJoinTimes(), Before - 1);
	Second->Shutdown();
	CollectGarbage(RF_NoFlags);
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(GameMode()->NumJoinTimes(), Before - 1);
}

TEST_F(FGameModeCoopTest, BothPlayersDyingEndsTheRunOnBothMachinesWithOneGameEndPerLocalPlayer)
{
	StartMatchAndWaitForCharacters();
	SetRunState(EGameState::Game);
	// Both machines live in one process and report to the same provider, so the count covers
	// server and client together. Only the difference from this value belongs to the deaths below.
	const int32 GameEndsBefore = CountEvents(TEXT("GameEnd"));

	ServerHealthOf(HostPC())->Die();
	Step(4);
	EXPECT_EQ(ServerState()->GetCurrentGameState(), EGameState::Game) << "the client is still alive";
	EXPECT_EQ(GameMode()->GameOverCount, 0);

	ServerHealthOf(ServerSidePC())->Die();
	// Read without a step: the second death ends the run inside the call to Die.
	EXPECT_EQ(ServerState()->GetCurrentGameState(), EGameState::GameOver);
	EXPECT_EQ(GameMode()->GameOverCount, 1);
	ASSERT_TRUE(StepUntil([&] { return ClientState()->GetCurrentGameState() == EGameState::GameOver; }));
	// Further steps give a surplus GameEnd time to show up before the count is taken.
	Step(4);

	// The server and the client each have one local player.
	EXPECT_EQ(CountEvents(TEXT("GameEnd")) - GameEndsBefore, 2);
	for (APlayerController* Controller : {HostPC(), ServerSidePC()})
	{
		auto* ServerPlayerState = Controller->GetPlayerState<ACorvainPlayerState>();
		ASSERT_NE(ServerPlayerState, nullptr);
		// One death each, on the server's player state and on the client's replicated copy, so
		// ending the run does not count a death twice.
		EXPECT_EQ(ServerPlayerState->GetRecordedDeathCount(), 1);
		auto* ClientPlayerState = ClientCopy<ACorvainPlayerState>(ServerPlayerState);
		ASSERT_NE(ClientPlayerState, nullptr);
		EXPECT_EQ(ClientPlayerState->GetRecordedDeathCount(), 1);
	}
}

TEST_F(FGameModeCoopTest, ClientLeavingWhileTheHostIsDeadEndsTheRun)
{
	StartMatchAndWaitForCharacters();
	SetRunState(EGameState::Game);
	ServerHealthOf(HostPC())->Die();
	Step(2);
	// Guards the point of the test: the run must still be going, so that the client's leaving is
	// what ends it.
	ASSERT_EQ(ServerState()->GetCurrentGameState(), EGameState::Game);

	// The connection closes: the client's character leaves with it, then the game mode hears.
	ServerSide()->Close();
	EXPECT_EQ(ServerState()->GetCurrentGameState(), EGameState::GameOver);
}

// The same two deaths that end a run in the Game state leave the Lobby state as it is and never
// reach the game over handling.
TEST_F(FGameModeCoopTest, DeathOutsideGameplayChangesNothing)
{
	StartMatchAndWaitForCharacters();
	SetRunState(EGameState::Lobby);
	ServerHealthOf(HostPC())->Die();
	ServerHealthOf(ServerSidePC())->Die();
	EXPECT_EQ(ServerState()->GetCurrentGameState(), EGameState::Lobby);
	EXPECT_EQ(GameMode()->GameOverCount, 0);
}

TEST_F(FGameModeCoopTest, GameOverRestartsInPlaceThroughTheBiomeRestartTimer)
{
	StartMatchAndWaitForCharacters();
	UBiomeManager* Biomes = UBiomeManager::Get(ServerWorld);
	ASSERT_NE(Biomes, nullptr);
	Biomes->SetCurrentBiome(EBiome::Swamp);
	// Booting is not Running, so the restart requested below has something to wait for.
	Biomes->SetCurrentBiomeState(EBiomeState::Booting);
	SetRunState(EGameState::GameOver);
	ASSERT_EQ(GameMode()->GetMatchState(), MatchState::InProgress);

	// From GameOver this call asks for a restart. The run state changes at once, while the match
	// stays in progress until the timer finds the biome running.
	ServerState()->NotifyGameStarting();
	EXPECT_EQ(ServerState()->GetCurrentGameState(), EGameState::Restarting);
	EXPECT_TRUE(GameMode()->IsBiomeRestartTimerActive());

	// The restart waits, polling every 0.15 s, until the biome runs.
	AdvanceTime(1.f);
	// One second holds about six polls, and all of them find the biome still booting.
	EXPECT_TRUE(GameMode()->IsBiomeRestartTimerActive());
	EXPECT_EQ(GameMode()->GetMatchState(), MatchState::InProgress);
	ASSERT_TRUE(StepUntil([&] { return ClientState()->GetCurrentGameState() == EGameState::Restarting; }));

	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	// Just longer than one polling interval, so at least one poll sees the running biome.
	AdvanceTime(0.16f);
	EXPECT_FALSE(GameMode()->IsBiomeRestartTimerActive());
	EXPECT_EQ(GameMode()->GetMatchState(), MatchState::LeavingMap);
	// Cleared so that the players can be started again in the restarted match.
	EXPECT_FALSE(ServerState()->HavePlayersStarted());

	// The old biome goes, the restart biome boots: the match and the run start again.
	Biomes->SetCurrentBiome(EBiome::NoBiome);
	Biomes->SetCurrentBiomeState(EBiomeState::Incomplete);
	// An incomplete biome moves the match from LeavingMap to EnteringMap. Booting of the next
	// biome then starts it, without waiting for Running.
	EXPECT_EQ(GameMode()->GetMatchState(), MatchState::EnteringMap);
	Biomes->SetCurrentBiome(EBiome::Swamp);
	Biomes->SetCurrentBiomeState(EBiomeState::Booting);
	EXPECT_EQ(GameMode()->GetMatchState(), MatchState::InProgress);
	EXPECT_EQ(ServerState()->GetCurrentGameState(), EGameState::Game);
	ASSERT_TRUE(StepUntil([&] { return ClientState()->GetCurrentGameState() == EGameState::Game; }));

	// The handler is gone: a later biome boot changes nothing.
	GameMode()->StartToLeaveMap();
	// The match is leaving the map again, as it was during the restart, so a handler still bound
	// would have a match to move on.
	Biomes->SetCurrentBiomeState(EBiomeState::Booting);
	EXPECT_EQ(GameMode()->GetMatchState(), MatchState::LeavingMap);
}

// A match that is already leaving the map takes no restart: the run state stays GameOver and no
// timer is set.
TEST_F(FGameModeCoopTest, RestartWhileLeavingTheMapChangesNothing)
{
	StartMatchAndWaitForCharacters();
	SetRunState(EGameState::GameOver);
	GameMode()->StartToLeaveMap();
	GameMode()->RestartGame();
	EXPECT_EQ(ServerState()->GetCurrentGameState(), EGameState::GameOver);
	EXPECT_FALSE(GameMode()->IsBiomeRestartTimerActive());
}

TEST_F(FGameModeCoopTest, ForcedRestartBiomeIsKeptOnlyWhenItIsATowerBiome)
{
	struct FCase
	{
		EBiome Biome;
		// What the biome manager returns after the read that clears. Swamp is dropped and falls
		// back to AlienForest, while both tower biomes stay as forced.
		EBiome StoredAfterClearingRead;
	};
	// A cleared restart biome falls back to the story flags: none are set, so the forest.
	const FCase Cases[] = {
		{EBiome::Swamp, EBiome::AlienForest},
		{EBiome::TimelessTower, EBiome::TimelessTower},
		{EBiome::TimelessTower_Open, EBiome::TimelessTower_Open},
	};
	UBiomeManager* Biomes = UBiomeManager::Get(ServerWorld);
	// A forced restart biome is kept as its loaded configuration asset.
	TArray<TStrongObjectPtr<UBiomeConfig>> Configs;
	// All configurations exist before the first biome is forced, and the strong pointers keep them
	// from being collected while the cases run.
	for (const FCase& Case : Cases)
	{
		Configs.Emplace(NewObject<UBiomeConfig>(GetTransientPackage()));
		Configs.Last()->Biome = Case.Biome;
	}
	for (const FCase& Case : Cases)
	{
		GameMode()->ForceRestartBiome(Case.Biome);
		// The order of reads matters. The plain read comes first and must leave the value alone;
		// the clearing read still returns the forced biome, and only the read after it shows the
		// fallback.
		EXPECT_EQ(GameMode()->GetRestartBiome(false), Case.Biome);
		EXPECT_EQ(Biomes->GetRestartBiome(), Case.Biome) << "a plain read never clears";
		EXPECT_EQ(GameMode()->GetRestartBiome(true), Case.Biome);
		EXPECT_EQ(Biomes->GetRestartBiome(), Case.StoredAfterClearingRead);
	}
}

TEST_F(FGameModeCoopTest, NextLevelGivesEachPlayerExactlyItsOwnPersistentBytes)
{
	StartMatchAndWaitForCharacters();
	// Different lengths, three bytes and five, so that swapped records or a shared size would show
	// up.
	const TArray<uint8> HostBytes = {1, 2, 3};
	const TArray<uint8> ClientBytes = {9, 8, 7, 6, 5};
	ServerCharacterOf(HostPC())->TestBytes->Bytes = HostBytes;
	ServerCharacterOf(ServerSidePC())->TestBytes->Bytes = ClientBytes;
	// The records are keyed by player id, so the ids are kept for finding each player's record and
	// for checking that they are the same in the next level.
	const int32 HostId = HostPC()->PlayerState->GetPlayerId();
	const int32 ClientId = ServerSidePC()->PlayerState->GetPlayerId();
	ASSERT_NE(HostId, ClientId);

	SetRunState(EGameState::Game);
	ServerState()->OnFinishLevel(TSoftObjectPtr<UWorld>(FSoftObjectPath(TEXT("/Game/Maps/FastBoot_Next.FastBoot_Next"))), false);
	// NotifyGameStarting acts on the current run state: from LevelComplete with a next level set
	// it writes the players' data and returns to Game.
	ASSERT_EQ(ServerState()->GetCurrentGameState(), EGameState::LevelComplete);
	ServerState()->NotifyGameStarting();
	EXPECT_EQ(ServerState()->GetCurrentGameState(), EGameState::Game);

	// Count, then per player: id, controller id, size, the component's data.
	const TArray<uint8> Buffer = ACorvainGameMode::PersistentDataForNextLevel;
	{
		FMemoryReader Reader(Buffer);
		int32 Count = 0;
		Reader << Count;
		ASSERT_EQ(Count, 2);
		TMap<int32, int32> SizeById;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// The controller id is read only to move past it. Each record is twelve bytes of
			// header and then Size bytes of data, so the whole buffer is 4 + 2 * 12 bytes plus
			// both sizes.
			int32 PlayerId = 0, ControllerId = 0, Size = 0;
			Reader << PlayerId << ControllerId << Size;
			SizeById.Add(PlayerId, Size);
			Reader.Seek(Reader.Tell() + Size);
		}
		EXPECT_FALSE(Reader.IsError());
		// Ending exactly at the buffer's end shows that the sizes add up and that nothing follows
		// the last record.
		EXPECT_EQ(Reader.Tell(), Buffer.Num());
		ASSERT_TRUE(SizeById.Contains(HostId) && SizeById.Contains(ClientId));
		EXPECT_GT(SizeById[ClientId], SizeById[HostId]) << "each size is what that player's component wrote";
	}

	// The next level: the same players join a new server; the buffer is all that survives.
	FNetPairTest::TearDown();
	// The qualified calls rebuild only the net pair. The fixture's own SetUp and TearDown are
	// passed over, so the analytics provider stays configured.
	FNetPairTest::SetUp();
	ASSERT_EQ(ACorvainGameMode::PersistentDataForNextLevel, Buffer);
	// Without the same ids the records would find no owner, and the checks below would say nothing
	// about loading.
	ASSERT_EQ(HostPC()->PlayerState->GetPlayerId(), HostId);
	ASSERT_EQ(ServerSidePC()->PlayerState->GetPlayerId(), ClientId);
	StartMatchAndWaitForCharacters();

	EXPECT_EQ(ServerCharacterOf(HostPC())->TestBytes->Bytes, HostBytes);
	EXPECT_EQ(ServerCharacterOf(ServerSidePC())->TestBytes->Bytes, ClientBytes);
	// Loaded once per character, so no second load overwrites what the player has by then.
	EXPECT_EQ(ServerCharacterOf(HostPC())->TestBytes->LoadCount, 1);
	EXPECT_EQ(ServerCharacterOf(ServerSidePC())->TestBytes->LoadCount, 1);
	// The match has started: the buffer is spent.
	EXPECT_TRUE(ACorvainGameMode::PersistentDataForNextLevel.IsEmpty());
}

TEST_F(FGameModeCoopTest, NextLevelWithoutALevelSetRestartsAndWritesNothing)
{
	StartMatchAndWaitForCharacters();
	// A single marker byte: if anything were written, the buffer would no longer equal {42}.
	ACorvainGameMode::PersistentDataForNextLevel = {42};
	// The state is set directly, without OnFinishLevel, so there is no next level to travel to.
	SetRunState(EGameState::LevelComplete);
	ServerState()->NotifyGameStarting();
	EXPECT_EQ(ACorvainGameMode::PersistentDataForNextLevel, TArray<uint8>({42}));
	EXPECT_EQ(ServerState()->GetCurrentGameState(), EGameState::Restarting) << "fast boot restarts in place";
	// The buffer is static, and a marker left in it would be read when a later test starts its
	// match.
	ACorvainGameMode::PersistentDataForNextLevel.Reset();
}

TEST_F(FGameModeCoopTest, TimeFactorFollowsTheWorldTrackOfTheTimeDilationManager)
{
	static const FName TimeFactor(TEXT("Time_Factor"));
	// Drops the values of earlier frames, so the value found below must come from the one step in
	// between.
	FAkAudioDevice::Get()->ResetRecording();
	Step();
	ASSERT_NE(FAkAudioDevice::Get()->FindGlobalRTPCValue(TimeFactor), nullptr);
	EXPECT_FLOAT_EQ(*FAkAudioDevice::Get()->FindGlobalRTPCValue(TimeFactor), 1.f);

	UTimeDilationManagerComponent* TimeDilation = UTimeDilationManagerComponent::TryGetInstance(ServerWorld);
	ASSERT_NE(TimeDilation, nullptr);
	// The audio value follows on the next step: 1 with no dilation, 0.25 once the world track is
	// slowed to a quarter.
	TimeDilation->SetTrackTimeDilation(FTransientTimeDilation::WorldTrackName, 0.25f);
	Step();
	EXPECT_FLOAT_EQ(*FAkAudioDevice::Get()->FindGlobalRTPCValue(TimeFactor), 0.25f);
}

TEST_F(FGameModeCoopTest, RecordsWithoutDataOrPastTheBufferEndAreSkippedWithoutLosingTheOthers)
{
	// What a character's persistent-data component writes for the bytes {4, 5}.
	TArray<uint8> Data;
	{
		// A throwaway character writes the data, so the test needs to know only the record header
		// and not the component's own format.
		auto* Source = ServerWorld->SpawnActor<AGameModeTestCharacter>();
		Source->TestBytes->Bytes = {4, 5};
		FMemoryWriter DataWriter(Data);
		Source->GetPersistentDataComponent()->SerializeOwnerPersistentData(DataWriter);
		Source->Destroy();
	}
	// The ids exist from login on. The match must not have started yet, because its start is what
	// reads the buffer.
	const int32 HostId = HostPC()->PlayerState->GetPlayerId();
	const int32 ClientId = ServerSidePC()->PlayerState->GetPlayerId();

	TArray<uint8> Buffer;
	FMemoryWriter Writer(Buffer);
	// The archive operator takes its values by reference, so even the constants need variables.
	// The three records are one for the client without data, a good one for the host, and one for
	// the client whose size is too large.
	int32 Count = 3, NoController = -1, Empty = 0, Overrun = 100000;
	int32 DataSize = Data.Num();
	Writer << Count;
	int32 Id = ClientId;
	// Size zero, with the next record following directly. Reading must go on from here for the
	// host to get its data.
	Writer << Id << NoController << Empty;
	Id = HostId;
	Writer << Id << NoController << DataSize;
	// Raw bytes with no length in front, since the size was already written as part of the header.
	Writer.Serialize(Data.GetData(), Data.Num());
	Id = ClientId;
	// Claims 100000 bytes while only the few of Data follow. It stands last, so no later record
	// depends on getting past it.
	Writer << Id << NoController << Overrun;
	Writer.Serialize(Data.GetData(), Data.Num());
	ACorvainGameMode::PersistentDataForNextLevel = Buffer;

	StartMatchAndWaitForCharacters();
	EXPECT_EQ(ServerCharacterOf(HostPC())->TestBytes->Bytes, TArray<uint8>({4, 5}));
	// Two records name the client and neither may be loaded, so the count stays zero and its bytes
	// stay empty.
	EXPECT_EQ(ServerCharacterOf(ServerSidePC())->TestBytes->LoadCount, 0);
	EXPECT_TRUE(ServerCharacterOf(ServerSidePC())->TestBytes->Bytes.IsEmpty());
}

// A level opened with options, as the social layer's travel back from a co-op session does.
class FGameModeOptionsTest : public FGameModeCoopTest
{
protected:
	// The base call fills in the map and game mode; the options are added to that.
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		FGameModeCoopTest::ConfigureNetPair(InOptions);
		InOptions.URLOptions = TEXT("?ReturningFromMP");
	}
};

TEST_F(FGameModeOptionsTest, StartingOptionsHoldTheLevelURLOptions)
{
	EXPECT_TRUE(UGameplayStatics::HasOption(GameMode()->StartingOptionsString, TEXT("ReturningFromMP")))
		<< "StartingOptionsString: \"" << TCHAR_TO_UTF8(*GameMode()->StartingOptionsString) << "\"";
	// Equality shows that the whole option string is kept, beyond the one option looked for above.
	EXPECT_EQ(GameMode()->StartingOptionsString, GameMode()->OptionsString);
}

TEST_F(FGameModeCoopTest, TheHostIsFoundAmongTheControllersWhateverTheirOrder)
{
	auto* Host = Cast<ACorvainPlayerController>(HostPC());
	auto* Client = Cast<ACorvainPlayerController>(ServerSidePC());
	ASSERT_NE(Host, nullptr);
	ASSERT_NE(Client, nullptr);
	// The remote controller first in the world's list, as after a host travelled back.
	ServerWorld->RemoveController(Host);
	// Removing the host and adding it again moves it to the end of the list, so index 0 of the
	// engine's lookup is now the client.
	ServerWorld->AddController(Host);
	ASSERT_EQ(UGameplayStatics::GetPlayerController(ServerWorld, 0), Client);

	// These lookups count local and remote controllers separately. Each kind has one here, so
	// index 0 finds it whatever its place in the list and index 1 gives null. A null world gives
	// null as well.
	EXPECT_EQ(UCorvainGameplayStatics::GetLocalPlayerController(ServerWorld, 0), Host);
	EXPECT_EQ(UCorvainGameplayStatics::GetLocalPlayerController(ServerWorld, 1), nullptr);
	EXPECT_EQ(UCorvainGameplayStatics::GetLocalPlayerController(nullptr, 0), nullptr);
	EXPECT_EQ(UCorvainGameplayStatics::GetRemotePlayerController(ServerWorld, 0), Client);
	EXPECT_EQ(UCorvainGameplayStatics::GetRemotePlayerController(ServerWorld, 1), nullptr);

	// The client's logout ends the host's tethering while the client's controller still exists.
	ASSERT_EQ(Host->GetTetherPartner(), Client);
	// Called directly, without closing the connection, so the client's controller is still valid
	// when the tether must end.
	GameMode()->Logout(Client);
	EXPECT_EQ(Host->GetTetherPartner(), nullptr);
}

// Both peers run the game's own instance, as two game processes would.
class FGameModeRestartTest : public FGameModeCoopTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		FGameModeCoopTest::ConfigureNetPair(InOptions);
		InOptions.ServerGameInstanceClass = UGameModeTestGameInstance::StaticClass();
		InOptions.ClientGameInstanceClass = UGameModeTestGameInstance::StaticClass();
	}
};

TEST_F(FGameModeRestartTest, TheHostsRestartMakesTheClientForgetItsRunCycleToo)
{
	auto* Host = Cast<UCorvainGameInstance>(ServerGameInstance);
	auto* Client = Cast<UCorvainGameInstance>(ClientGameInstance);
	ASSERT_NE(Host, nullptr);
	ASSERT_NE(Client, nullptr);
	// Both sets start with an entry of their own, so finding them empty later proves that each
	// machine cleared its own.
	Host->GetCycleFlags().Add(FName(TEXT("HostMet")));
	Client->GetCycleFlags().Add(FName(TEXT("ClientMet")));

	EXPECT_TRUE(Host->RestartGame(false, EBiome::NoBiome, nullptr));
	// The host forgets within the call, while the client has to hear of it over the network and is
	// polled.
	EXPECT_TRUE(Host->GetCycleFlags().IsEmpty());
	EXPECT_TRUE(StepUntil([Client] { return Client->GetCycleFlags().IsEmpty(); }, 30)) << "the client heard of the restart";
}

TEST_F(FGameModeCoopTest, AFastBootRestartRunsARestartScreenOnBothMachinesWhoseFinishBindingsAreOneShot)
{
	StartMatchAndWaitForCharacters();
	UBiomeManager* Biomes = UBiomeManager::Get(ServerWorld);
	ASSERT_NE(Biomes, nullptr);
	Biomes->SetCurrentBiome(EBiome::Swamp);
	// A booting biome holds the restart back, so the screen can be examined while it is still in
	// its Started state.
	Biomes->SetCurrentBiomeState(EBiomeState::Booting);
	SetRunState(EGameState::GameOver);
	ServerState()->NotifyGameStarting();

	UGameTransitionScreenComponent* Host = ServerState()->GetGameTransitionScreen();
	// The same function name is bound on both machines but to different objects: the game mode on
	// the server and the game state on the client.
	const FName Handler(TEXT("HandleGameTransitionScreenFinish"));
	EXPECT_TRUE(UCorvainGameplayStatics::IsGameTransitionScreenActive(ServerWorld));
	EXPECT_EQ(Host->GetState().State, EGameTransitionScreenState::Started);
	EXPECT_EQ(Host->GetState().Mode, EGameTransitionMode::Restart);
	EXPECT_EQ(Host->GetState().BiomeConfig.Get(), Biomes->GetBiomeConfigByBiome(Biomes->GetRestartBiome()));
	EXPECT_TRUE(Host->OnFinishTransition.Contains(GameMode(), Handler));

	// Run state and screen state are both awaited, since the checks below need the client to have
	// received the two of them.
	ASSERT_TRUE(StepUntil([&] {
		return ClientState()->GetCurrentGameState() == EGameState::Restarting
			&& ClientState()->GetGameTransitionScreen()->GetState().State == EGameTransitionScreenState::Started;
	}));
	UGameTransitionScreenComponent* Client = ClientState()->GetGameTransitionScreen();
	EXPECT_EQ(Client->GetState().Mode, EGameTransitionMode::Restart);
	EXPECT_TRUE(Client->OnFinishTransition.Contains(ClientState(), Handler)) << "the client's game state follows its own screen";

	// Content finishes the screen.
	Host->ProcessEvent(Host->FindFunction(TEXT("FinishTransition")), nullptr);
	// The server's binding is gone as soon as the finishing call returns. The client's goes when
	// its own screen reaches Completed, which has to be replicated first.
	EXPECT_FALSE(Host->OnFinishTransition.Contains(GameMode(), Handler));
	ASSERT_TRUE(StepUntil([&] { return Client->GetState().State == EGameTransitionScreenState::Completed; }));
	EXPECT_FALSE(Client->OnFinishTransition.Contains(ClientState(), Handler));
	EXPECT_FALSE(UCorvainGameplayStatics::IsGameTransitionScreenActive(ServerWorld));
}
