/*
 * Changes the current biome and fills a switcher's map step by step, checking which damage type
 * class comes back after each change.
 */
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/BiomeDamageTypeSwitcher.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeSlash.h"
#include "PlayerWorldTest.h"

namespace
{
	// Adds nothing to the player world; it only gives the test a suite name of its own.
	class FBiomeDamageTypeSwitcherTest : public FPlayerWorldTest
	{
	};
}

// The current biome's entry, or null: with an empty map, or for a biome the map lacks.
TEST_F(FBiomeDamageTypeSwitcherTest, TheCurrentBiomesEntryIsTheDamageType)
{
	UBiomeManager* Biomes = UBiomeManager::Get(World);
	ASSERT_NE(Biomes, nullptr);
	UBiomeDamageTypeSwitcher* Switcher = NewObject<UBiomeDamageTypeSwitcher>(World->SpawnActor<AActor>());
	Switcher->RegisterComponent();
	Biomes->SetCurrentBiome(EBiome::Swamp);
	EXPECT_EQ(Switcher->GetDamageType().Get(), nullptr) << "empty map";
	// Another biome's entry must not serve as a fallback while the swamp is current.
	Switcher->BiomeDamageTypeMap.Add(EBiome::AlienForest, UCorvainDamageTypeSlash::StaticClass());
	EXPECT_EQ(Switcher->GetDamageType().Get(), nullptr) << "no entry for the swamp";
	Switcher->BiomeDamageTypeMap.Add(EBiome::Swamp, UCorvainDamageType::StaticClass());
	EXPECT_EQ(Switcher->GetDamageType().Get(), UCorvainDamageType::StaticClass());
	// Only the biome changes here, not the map, so an answer kept from the swamp would fail the
	// next check.
	Biomes->SetCurrentBiome(EBiome::AlienForest);
	EXPECT_EQ(Switcher->GetDamageType().Get(), UCorvainDamageTypeSlash::StaticClass());
}
