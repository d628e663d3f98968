#pragma once

#include "ArcadeWorldTest.h"
#include "ChallengeTestTypes.h"
#include "CorvainSaveGame.h"
#include "Dom/JsonObject.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Engine/AssetManager.h"
#include "Engine/StreamableManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Social/SocialChallengeTweakables.h"
#include "Game/Social/SocialConfig.h"
#include "Misc/DateTime.h"

// The arcade world with the test challenge manager on its social manager: a two-tier ladder
// (tier 0 open to all, tier 1 for a player who entered the forest) and the service's time at
// noon of a fixed day.
class FChallengeWorldTest : public FArcadeWorldTest
{
protected:
	virtual void SetUp() override
	{
		FArcadeWorldTest::SetUp();
		Challenges = NewObject<UChallengeTestManager>(Social, TEXT("Challenges"));
		Social->SetChallengeManager(Challenges);
		Social->Now = Noon;
		Challenges->Tiers = TwoTierLadder();
		Challenges->ChallengeGameMode = TSoftClassPtr<USocialChallengeGameMode>(UChallengeTestGameMode::StaticClass());
		Challenges->Initialize();
		Challenges->InitializePostGameState();
		Challenges->Listen();
	}

	virtual void TearDown() override
	{
		Challenges->AbortChallenge();
		FArcadeWorldTest::TearDown();
	}

	static TArray<FSocialChallengeTier> TwoTierLadder()
	{
		FSocialChallengeTier Open;
		Open.BiomePool = {EBiome::AlienForest};
		FSocialChallengeTier Forest;
		Forest.RequiredBiomes = {EBiome::AlienForest};
		Forest.BiomePool = {EBiome::Swamp};
		return {Open, Forest};
	}

	// Four challenge modifiers of each kind as the only definitions, none excluding another; the
	// positive ones aim at the player.
	static void LoadChallengeModifiers()
	{
		const TCHAR* Json = TEXT("{\"MetaMods\": {"
			"\"MM_Up1\": {\"Type\": \"Challenge_Positive\", \"TargetPlayer\": 1}, \"MM_Up2\": {\"Type\": \"Challenge_Positive\", \"TargetPlayer\": 1},"
			"\"MM_Up3\": {\"Type\": \"Challenge_Positive\", \"TargetPlayer\": 1}, \"MM_Up4\": {\"Type\": \"Challenge_Positive\", \"TargetPlayer\": 1},"
			"\"MM_Down1\": {\"Type\": \"Challenge_Negative\"}, \"MM_Down2\": {\"Type\": \"Challenge_Negative\"},"
			"\"MM_Down3\": {\"Type\": \"Challenge_Negative\"}, \"MM_Down4\": {\"Type\": \"Challenge_Negative\"}}}");
		TSharedPtr<FJsonObject> Definitions;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Json), Definitions);
		LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr);
	}

	UCorvainSaveGame* Save() const { return UCorvainSaveGame::Get(World); }
	UChallengeTestGameMode* Run() const { return Cast<UChallengeTestGameMode>(Challenges->GetActiveChallengeGameMode()); }

	// Refreshes the calendar and starts the day's challenge of the tier without a fade; the play
	// mode class loads on the next frame.
	FSocialChallengeGeneratedState StartTier(int32 Tier)
	{
		Challenges->RequestRefresh();
		const FSocialChallengeGeneratedState State = Challenges->GetActiveChallengeForTier(Tier, 0);
		Challenges->StartChallenge(State, false);
		StepChallenges(2);
		return State;
	}

	// Frames of the world and the social manager's tick, with the asynchronous loads completed.
	void StepChallenges(int32 Frames, float Delta = DeltaSeconds)
	{
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Step(1, Delta);
			Challenges->TickChallenges(Delta);
			++GFrameCounter;
			UAssetManager::GetStreamableManager().ProcessPendingRequests();
			Social->Pump();
		}
	}

	// 2021-01-01 12:00 UTC.
	static constexpr double Noon = 1609502400.0;
	UChallengeTestManager* Challenges = nullptr;
};
