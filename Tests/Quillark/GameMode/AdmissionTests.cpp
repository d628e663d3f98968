/*
 * Checks the game mode in a bare server world with no connection: who may join, how a spawned
 * character is announced, and which actors the clean-up destroys. The fixture builds the world,
 * mode, social manager and lobby device by hand, and each test calls the mode directly and reads
 * the result at once. The social manager is created but not handed to the game instance, so a test
 * that needs it must do that first.
 */
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "HAL/IConsoleManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "GameFramework/WorldSettings.h"
#include "GameModeTestTypes.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// A server world with the game's mode and an instance whose social manager the test drives.
class FGameModeAdmissionTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		ProcessNewlyLoadedUObjects();
		// An engine that already exists is used as it is. OwnEngine then stays null, which tells
		// TearDown to leave GEngine alone.
		if (GEngine == nullptr)
		{
			OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
			OwnEngine->AddToRoot();
			GEngine = OwnEngine;
		}
		Instance = NewObject<UGameModeTestGameInstance>(GetTransientPackage());
		// The fixture is no UObject, so its raw pointers keep nothing alive. The root set holds
		// the instance through a garbage collection.
		Instance->AddToRoot();
		World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("AdmissionWorld")));
		World->SetGameInstance(Instance);
		GameMode = World->SpawnActor<ACorvainGameMode>();
		Social = NewObject<UCorvainSocialManager>(Instance);
		Device = World->SpawnActor<ASocialLobbyDevice>();
	}

	virtual void TearDown() override
	{
		// The world goes first, while its game instance and the engine are still held.
		World->DestroyWorld(false);
		Instance->RemoveFromRoot();
		if (OwnEngine != nullptr)
		{
			GEngine = nullptr;
			OwnEngine->RemoveFromRoot();
		}
	}

	UEngine* OwnEngine = nullptr;
	UGameModeTestGameInstance* Instance = nullptr;
	UWorld* World = nullptr;
	ACorvainGameMode* GameMode = nullptr;
	UCorvainSocialManager* Social = nullptr;
	ASocialLobbyDevice* Device = nullptr;
};

// SetUp made a social manager, but UseSocialManager was not called here, so the instance has none
// to offer.
TEST_F(FGameModeAdmissionTest, NobodyJoinsWithoutASocialManager)
{
	EXPECT_FALSE(GameMode->CanPlayerConnect(nullptr));
}

TEST_F(FGameModeAdmissionTest, JoinsOnlyWhileHostingAtALobbyDeviceInAJoinableAreaWithMultiplayerUnlocked)
{
	struct FCase
	{
		ESocialMultiplayerState State;
		bool bDevice;
		bool bJoinableArea;
		bool bUnlocked;
		bool bAdmitted;
	};
	// The first four rows are the states that admit, the next three are states that refuse with
	// all else allowed. The last three start from the admitting Online row and switch off one
	// condition each, so each condition is shown to refuse alone.
	const FCase Cases[] = {
		{ESocialMultiplayerState::Online, true, true, true, true},
		{ESocialMultiplayerState::Matchmaking, true, true, true, true},
		{ESocialMultiplayerState::JoiningVoiceChat, true, true, true, true},
		{ESocialMultiplayerState::RegisteringVoiceChatSession, true, true, true, true},
		{ESocialMultiplayerState::Offline, true, true, true, false},
		{ESocialMultiplayerState::JoiningParty, true, true, true, false},
		{ESocialMultiplayerState::Unknown, true, true, true, false},
		{ESocialMultiplayerState::Online, false, true, true, false},
		{ESocialMultiplayerState::Online, true, false, true, false},
		{ESocialMultiplayerState::Online, true, true, false, false},
	};
	// One manager serves all rows, so each row sets all four inputs and nothing carries over from
	// the row before.
	Instance->UseSocialManager(Social);
	for (const FCase& Case : Cases)
	{
		Social->SetMultiplayerState(Case.State);
		Social->SetActiveLobbyDevice(Case.bDevice ? Device : nullptr);
		// A challenge run is the one place of this map nobody may join.
		Social->GetChallengeManager()->SetForcedChallengeMode(!Case.bJoinableArea);
		Social->bMultiplayerUnlocked = Case.bUnlocked;
		EXPECT_EQ(GameMode->CanPlayerConnect(nullptr), Case.bAdmitted) << "state " << static_cast<int32>(Case.State)
			<< " device " << Case.bDevice << " joinable " << Case.bJoinableArea << " unlocked " << Case.bUnlocked;
	}
}

TEST_F(FGameModeAdmissionTest, ASpawnedCharacterIsAnnouncedWithItselfByTheGameInstance)
{
	UGameModeTestSpawnListener* Listener = NewObject<UGameModeTestSpawnListener>(Instance);
	Instance->OnCharacterSpawned.AddDynamic(Listener, &UGameModeTestSpawnListener::HandleCharacterSpawned);
	AGameModeTestCharacter* Character = World->SpawnActor<AGameModeTestCharacter>();
	GameMode->OnCharacterSpawned(Character);
	// Spawning the character and the call to the mode together give exactly one announcement.
	ASSERT_EQ(Listener->Spawned.Num(), 1);
	EXPECT_EQ(Listener->Spawned[0], Character);
}

TEST_F(FGameModeAdmissionTest, TheCleanUpSparesTheLevelGenerationActorOnlyWhileTheBiomeManagerDestroysIt)
{
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("BiomeManager.HandleLevelGenBaseActorDestroy"));
	ASSERT_NE(Variable, nullptr);
	for (const bool bBiomeManagerDestroys : {true, false})
	{
		// Set by console priority, because a variable ignores a value set with a lower priority
		// than its last one. With "1" the level generation actor stays and the plain actor goes;
		// with "0" both go.
		Variable->Set(bBiomeManagerDestroys ? TEXT("1") : TEXT("0"), ECVF_SetByConsole);
		TArray<AActor*> Actors = {World->SpawnActor<ALevelGenBaseActor>(), World->SpawnActor<AActor>()};
		ACorvainGameMode::NukeActors(World, TEXT("Persistent"), Actors);
		// Destroyed actors can still be asked here, since their memory is freed only by a later
		// garbage collection.
		EXPECT_EQ(Actors[0]->IsPendingKillPending(), !bBiomeManagerDestroys);
		EXPECT_TRUE(Actors[1]->IsPendingKillPending());
	}
	Variable->Set(TEXT("0"), ECVF_SetByConsole);
}

TEST_F(FGameModeAdmissionTest, TheCleanUpOfEverySpawnedActorLeavesTheLevelItsSettings)
{
	// A biome left clears the world of what was spawned; the level's own settings are part of
	// its map, and code running on after the clean-up (a player below the kill plane) reads them.
	AActor* Spawned = World->SpawnActor<AActor>();
	ACorvainGameMode::NukeAllNonPersistentActors(World, TEXT("Persistent"));
	EXPECT_TRUE(Spawned->IsPendingKillPending());
	// The second false turns off the engine's own check, so missing settings give null and fail
	// this line instead of stopping the process.
	EXPECT_TRUE(IsValid(World->GetWorldSettings(false, false)));
}
