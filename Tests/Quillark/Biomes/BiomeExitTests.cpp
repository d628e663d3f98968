/*
 * Tests that a biome exit hands the run to the transition manager, and that it does so once. The
 * exit looks up its destination by the current biome, then asks the manager for a teleport, which
 * locks the transition. Stepping the world afterwards carries the transition out and changes the
 * current biome.
 */
#include "BiomeWorldTest.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelObjects/BiomeExit.h"
#include "Logging/CapturedLog.h"

#include <gtest/gtest.h>

namespace
{
	class FBiomeExitTest : public FBiomeLevelFilesTest
	{
	protected:
		virtual void SetUp() override
		{
			// The base goes first, because the manager and the world used below come from it.
			FBiomeLevelFilesTest::SetUp();
			// One far-off place to put a boot environment; the vertical bins start at index 1,
			// just past it.
			Manager()->DistantBiomeSpawnBins = {FTransform(FVector(100000.f, 0.f, 0.f))};
			Manager()->StartIndexForVerticalBins = 1;
			Swamp = MakeConfig(EBiome::Swamp);
			Swamp->BootLayers = {Layer(TEXT("Boot_Sky"))};
			Exit = World->SpawnActor<ABiomeExit>();
			// A single entry, keyed by the biome being left. From another biome the lookup finds
			// nothing.
			Exit->Destinations.Add(EBiome::AlienForest, TSoftObjectPtr<UBiomeConfig>(Swamp));
		}

		UBiomeConfig* Swamp = nullptr;
		ABiomeExit* Exit = nullptr;
	};
}

TEST_F(FBiomeExitTest, TheExitOfABiomeTakesTheRunToItsDestinationOnce)
{
	Biomes()->SetCurrentBiome(EBiome::AlienForest);
	ASSERT_EQ(Exit->GetDestination(), Swamp);
	EXPECT_TRUE(Exit->TakeExit());
	EXPECT_TRUE(Exit->WasTaken());
	EXPECT_EQ(Manager()->GetLockedTransition().Config, Swamp) << "the transition manager carries the run on";
	EXPECT_EQ(Manager()->GetLockedTransition().TransitionType, EBiomeTransitionType::Teleport);
	EXPECT_FALSE(Exit->TakeExit()) << "a second use while the run travels starts nothing";
	// Taking the exit just locks the transition; the biome changes while these frames run.
	Step(8);
	EXPECT_EQ(Biomes()->GetCurrentBiome(), EBiome::Swamp);
}

TEST_F(FBiomeExitTest, AnExitRefusesWhereItLeadsNowhereOrAnotherTransitionIsUnderWay)
{
	Biomes()->SetCurrentBiome(EBiome::Swamp);
	EXPECT_EQ(Exit->GetDestination(), nullptr);
	EXPECT_FALSE(Exit->TakeExit()) << "the Swamp's exit leads nowhere";
	EXPECT_FALSE(Manager()->IsTransitionLocked());

	Biomes()->SetCurrentBiome(EBiome::AlienForest);
	UBiomeConfig* Citadel = MakeConfig(EBiome::Citadel);
	Citadel->BootLayers = {Layer(TEXT("Boot_Ground"))};
	// Asserted, because the refusal below means nothing unless this transition really holds the
	// lock.
	ASSERT_EQ(Manager()->EnterBiome_Async(Citadel, EBiomeTransitionType::Teleport, NAME_None), EEnterBiome_Async_Result::Success);
	FCapturedLog Log(TEXT("LogBiomeExit"));
	EXPECT_FALSE(Exit->TakeExit());
	EXPECT_FALSE(Exit->WasTaken()) << "refused, the exit can be taken once the other transition is over";
	EXPECT_EQ(Log.CountLinesWith("another biome transition is under way"), 1);
	// The refused exit must leave the running transition as it was, with its own destination.
	EXPECT_EQ(Manager()->GetLockedTransition().Config, Citadel);
}
