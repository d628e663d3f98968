/*
 * Prepares a game world for arcade tests and takes it down again. The class overrides choose what
 * the base fixture creates, and SetUp then connects the social manager, a tower manager and a
 * recorder. Tests drive Tower, answer its requests through Social and read the outcome from
 * Recorder. Row and Page build the answers.
 */
#pragma once

#include "ArcadeTestTypes.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Arcade/CorvainArcadeSystemComponent.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "Game/Player/CorvainPlayerState.h"
#include "World/GameWorldTest.h"

// A world whose game state carries the arcade system component, a tower manager of the game
// instance with the plain play mode, and the scripted social manager behind it.
class FArcadeWorldTest : public FGameWorldTest
{
protected:
	virtual UClass* GameInstanceClass() const override { return UArcadeTestGameInstance::StaticClass(); }
	virtual UClass* GameModeClass() const override { return AArcadeTestGameMode::StaticClass(); }

	virtual void SetUp() override
	{
		FGameWorldTest::SetUp();
		// Set before the manager is made, so that objects owned by the game instance can already
		// find the world.
		static_cast<UArcadeTestGameInstance*>(GameInstance)->TestWorld = World;
		Social = static_cast<UArcadeTestGameInstance*>(GameInstance)->GetTestSocialManager();
		// Row's default account is "other", so only rows given "me-1" belong to the player.
		Social->SetAccountId(TEXT("me-1"));
		Tower = MakeManager(TEXT("Tower"));
		Recorder = NewObject<UArcadeRecorder>(GameInstance);
		// This fixture's plain pointer does not stop garbage collection, so the recorder is rooted
		// until TearDown.
		Recorder->AddToRoot();
		Recorder->Listen(Tower);
	}

	virtual void TearDown() override
	{
		static_cast<UArcadeTestGameInstance*>(GameInstance)->TestWorld = nullptr;
		Recorder->RemoveFromRoot();
		FGameWorldTest::TearDown();
	}

	UTimelessTowerManager* MakeManager(const TCHAR* Name, UClass* PlayModeClass = UCorvainArcadePlayMode::StaticClass())
	{
		UTimelessTowerManager* Manager = NewObject<UTimelessTowerManager>(GameInstance, FName(Name));
		Manager->PlayModeClass = PlayModeClass;
		// Comes after PlayModeClass is assigned, so initialization sees the chosen class.
		Manager->Initialize();
		return Manager;
	}

	UCorvainArcadeSystemComponent* System() const { return UCorvainArcadeSystemComponent::Get(World); }
	ACorvainPlayerState* PlayerState() const { return ACorvainPlayerState::Get(World, 0); }
	FSocialChallengeSubmission& Submission() const { return Social->GetPlayerState().TimelessTowerSubmission; }

	// Row(3, 400) gives "user3" with both ranks 3.
	static FSocialChallengeScore Row(int64 SerialRank, int64 Score, const TCHAR* Account = TEXT("other"))
	{
		FSocialChallengeScore Result;
		Result.AccountId = Account;
		Result.Username = FString::Printf(TEXT("user%lld"), SerialRank);
		Result.SerialRank = SerialRank;
		Result.Rank = SerialRank;
		Result.Score = Score;
		return Result;
	}

	static FSocialChallengeScoresInRange Page(int32 BoardSize, TArray<FSocialChallengeScore> Rows)
	{
		FSocialChallengeScoresInRange Result;
		Result.BoardSize = BoardSize;
		Result.Scores = MoveTemp(Rows);
		return Result;
	}

	UArcadeTestSocialManager* Social = nullptr;
	UTimelessTowerManager* Tower = nullptr;
	UArcadeRecorder* Recorder = nullptr;
};
