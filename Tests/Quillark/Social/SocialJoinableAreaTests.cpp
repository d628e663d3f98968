// Where a partner may join: anywhere outside a generated map, in one only once the player is there
// and the biome boots or runs, and never during a challenge run.
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialChallengeManager.h"
#include "GhostManagerTestTypes.h"
#include "GhostWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	// Runs the base fixture's world under another map name, by which the game state counts as a
	// generated map. The test asserts that before relying on it.
	class FSocialGeneratedMapJoinTest : public FGhostWorldTest
	{
	protected:
		virtual const TCHAR* MapName() const override { return TEXT("Shelter_JoinableAreaTest"); }
		// Needs a world whose game state is an ACorvainGameState.
		UBiomeManager* Biomes() const { return World->GetGameState<ACorvainGameState>()->GetBiomeManager(); }
	};
}

TEST_F(FGhostWorldTest, OutsideAGeneratedMapEveryPlaceIsJoinableButAChallengeRun)
{
	ASSERT_FALSE(World->GetGameState<ACorvainGameState>()->IsGeneratedMap());
	EXPECT_TRUE(Social->InJoinableArea(false));
	// The character stays gone for the rest of the test, so the challenge check below runs without
	// one too.
	Player->Destroy();
	EXPECT_TRUE(Social->InJoinableArea(true)) << "no character is needed where no biome boots";
	Social->GetChallengeManager()->SetForcedChallengeMode(true);
	EXPECT_FALSE(Social->InJoinableArea(false));
	Social->GetChallengeManager()->SetForcedChallengeMode(false);
}

TEST_F(FSocialGeneratedMapJoinTest, InAGeneratedMapTheBiomeMustBootOrRunAroundThePlayer)
{
	ASSERT_TRUE(World->GetGameState<ACorvainGameState>()->IsGeneratedMap());
	struct FCase
	{
		EBiome Biome;
		EBiomeState State;
		bool bChallenge;
		bool bJoinable;
	};
	// The first two rows are joinable. Each later row changes one thing from the running Swamp, be
	// it the state, the biome or the challenge, so a failure points to a single condition.
	const FCase Cases[] = {
		{EBiome::Swamp, EBiomeState::Running, false, true},
		{EBiome::Swamp, EBiomeState::Booting, false, true},
		{EBiome::Swamp, EBiomeState::Incomplete, false, false},
		{EBiome::Swamp, EBiomeState::Shutdown, false, false},
		{EBiome::NoBiome, EBiomeState::Running, false, false},
		{EBiome::Swamp, EBiomeState::Running, true, false},
	};
	for (const FCase& Case : Cases)
	{
		// All three values are set for each row, because the managers keep those of the row
		// before.
		Biomes()->SetCurrentBiome(Case.Biome);
		Biomes()->SetCurrentBiomeState(Case.State);
		Social->GetChallengeManager()->SetForcedChallengeMode(Case.bChallenge);
		EXPECT_EQ(Social->InJoinableArea(false), Case.bJoinable) << "biome " << static_cast<int32>(Case.Biome) << " state " << static_cast<int32>(Case.State) << " challenge " << Case.bChallenge;
	}
	Social->GetChallengeManager()->SetForcedChallengeMode(false);
	// Returns to the joinable setup and asserts it, so the missing character alone explains the
	// false at the end.
	Biomes()->SetCurrentBiome(EBiome::Swamp);
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	ASSERT_TRUE(Social->InJoinableArea(false));
	Player->Destroy();
	EXPECT_FALSE(Social->InJoinableArea(false)) << "a running biome without the local character";
}
