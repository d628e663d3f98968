/*
 * Pins the static biome tables of UBiomeManager and the three lookups that turn a biome or a level
 * name into a menu name, a biome or a boot mode. The two table walks count entries as they go, so
 * the position of an entry is checked as well as its content. The lookup tests run lists of
 * inputs, odd spellings included, against the answers expected.
 */
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "GameFramework/Actor.h"

#include <gtest/gtest.h>

TEST(BiomeTables, EveryBiomeHasAMenuNameUnderItsKeyInEnumOrder)
{
	struct FCase
	{
		EBiome Biome;
		const TCHAR* Key;
		const TCHAR* Source;
	};
	const FCase Cases[] = {
		{EBiome::NoBiome, TEXT(""), TEXT("")},
		{EBiome::AlienForest, TEXT("Biome.AlienForest"), TEXT("ALIEN FOREST")},
		{EBiome::Swamp, TEXT("Biome.Swamp"), TEXT("SWAMP")},
		{EBiome::Citadel, TEXT("Biome.Citadel"), TEXT("CITADEL")},
		{EBiome::CrimsonDesert, TEXT("Biome.CrimsonDesert"), TEXT("CRIMSON DESERT")},
		{EBiome::UnderwaterRuins, TEXT("Biome.UnderwaterRuins"), TEXT("UNDERWATER RUINS")},
		{EBiome::CrimsonCity, TEXT("Biome.CrimsonCity"), TEXT("CRIMSON CITY")},
		{EBiome::IceComplex, TEXT("Biome.IceComplex"), TEXT("ICE COMPLEX")},
		{EBiome::CitadelPast, TEXT("Biome.CitadelPast"), TEXT("CITADEL PAST")},
		{EBiome::ExcavationSite, TEXT("Biome.ExcavationSite"), TEXT("EXCAVATION SITE")},
		{EBiome::Nightmare, TEXT("Biome.Nightmare"), TEXT("NIGHTMARE")},
		{EBiome::AF_AprilDemo, TEXT("Biome.AF_AprilDemo"), TEXT("ALIEN FOREST DEMO")},
		{EBiome::Debug_Minimal, TEXT("Biome.DebugMinimal"), TEXT("DEBUG MINIMAL")},
		{EBiome::TimelessTower, TEXT("Biome.TimelessTower"), TEXT("DUVAZAVO VUREV")},
		{EBiome::TimelessTower_Open, TEXT("Biome.TimelessTower_Open"), TEXT("DUVAZAVO VUREV Open")},
	};
	// Has to stop the test on a mismatch: the loop below indexes Cases by the map's entries and
	// would run past the array if the map were longer.
	ASSERT_EQ(UBiomeManager::BiomeLevelDisplayNames.Num(), (int32)std::size(Cases));
	int32 Index = 0;
	for (const TPair<EBiome, FText>& Entry : UBiomeManager::BiomeLevelDisplayNames)
	{
		const FCase& Case = Cases[Index++];
		EXPECT_EQ(Entry.Key, Case.Biome) << "entry " << Index - 1;
		// Only the NoBiome row has an empty key, whose first character is the terminator; that row
		// expects no namespace, the others "Menu".
		EXPECT_EQ(FTextInspector::GetNamespace(Entry.Value), Case.Key[0] ? TEXT("Menu") : TEXT("")) << Case.Source;
		EXPECT_EQ(FTextInspector::GetKey(Entry.Value), Case.Key) << Case.Source;
		EXPECT_EQ(Entry.Value.ToString(), Case.Source);
	}
}

TEST(BiomeTables, TheDisplayNameLookupSharesTheTowersNameAndNamesUnknownBiomes)
{
	struct FCase
	{
		EBiome Biome;
		const TCHAR* Expected;
		const TCHAR* Key;
	};
	// TimelessTower_Open has a table entry of its own ending in "Open", yet the lookup answers
	// with the tower's text and key. COUNT has no entry and gets a marker text without a key.
	const FCase Cases[] = {
		{EBiome::TimelessTower_Open, TEXT("DUVAZAVO VUREV"), TEXT("Biome.TimelessTower")},
		{EBiome::Swamp, TEXT("SWAMP"), TEXT("Biome.Swamp")},
		{EBiome::NoBiome, TEXT(""), TEXT("")},
		{EBiome::COUNT, TEXT("<UNKNOWN: COUNT>"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		const FText Name = UBiomeManager::GetBiomeDisplayNameFromId(Case.Biome);
		EXPECT_EQ(Name.ToString(), Case.Expected);
		EXPECT_EQ(FTextInspector::GetKey(Name), Case.Key) << Case.Expected;
	}
}

TEST(BiomeTables, ALevelNameIsGuessedFromTheFirstPrefixInTableOrder)
{
	// One prefix per enum value, empty where a biome has none. TT_ stands at both 13 and 14, so a
	// TT_ name can only be told apart by order and goes to 13, TimelessTower.
	const TCHAR* const Prefixes[] = {TEXT(""), TEXT("AF_"), TEXT("SW_"), TEXT("CI_"), TEXT("CD_"), TEXT("UR_"), TEXT(""), TEXT("IC_"), TEXT(""),
		TEXT(""), TEXT("NM_"), TEXT(""), TEXT("DM_"), TEXT("TT_"), TEXT("TT_")};
	ASSERT_EQ(UBiomeManager::BiomeLevelPrefixes.Num(), (int32)std::size(Prefixes));
	int32 Index = 0;
	for (const TPair<EBiome, FString>& Entry : UBiomeManager::BiomeLevelPrefixes)
	{
		EXPECT_EQ((int32)Entry.Key, Index) << "the prefixes are kept in enum order";
		// The index moves on here, after the key check above has used it.
		EXPECT_EQ(Entry.Value, Prefixes[Index++]);
	}

	struct FCase
	{
		const TCHAR* Name;
		EBiome Biome;
	};
	// Case does not matter (sw_Marsh), but the prefix must open the name (_AF fails). An empty
	// prefix must not count as a match, or MainMenu would land on the first biome that has none.
	const FCase Cases[] = {
		{TEXT("AF_Clearing"), EBiome::AlienForest},
		{TEXT("sw_Marsh"), EBiome::Swamp},
		{TEXT("CI_Gate"), EBiome::Citadel},
		{TEXT("Cd_Dunes"), EBiome::CrimsonDesert},
		{TEXT("UR_Hall"), EBiome::UnderwaterRuins},
		{TEXT("IC_Lab"), EBiome::IceComplex},
		{TEXT("NM_Dream"), EBiome::Nightmare},
		{TEXT("DM_Box"), EBiome::Debug_Minimal},
		{TEXT("tt_room"), EBiome::TimelessTower},
		{TEXT("CrimsonCity_Plaza"), EBiome::NoBiome},
		{TEXT("CC_Plaza"), EBiome::NoBiome},
		{TEXT("MainMenu"), EBiome::NoBiome},
		{TEXT("_AF"), EBiome::NoBiome},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UBiomeManager::GuessBiomeFromName(Case.Name), Case.Biome) << TCHAR_TO_UTF8(Case.Name);
	}
	EXPECT_EQ(UBiomeManager::PersistentLevelName_Shelter_MainMenu, TEXT("MainMenu"));
}

TEST(BiomeTables, TheMainMenuLevelBootsAsTheShelter)
{
	struct FCase
	{
		const TCHAR* Level;
		EBootMode Expected;
	};
	// MainMenu counts only as the whole name, in any case. Shelter needs its underscore and may
	// follow ftest_, while Boot needs no underscore and does not count after FTEST_.
	const FCase Cases[] = {
		{TEXT("MainMenu"), EBootMode::Shelter},
		{TEXT("mainmenu"), EBootMode::Shelter},
		{TEXT("MainMenu_Old"), EBootMode::SingleRoomPIE},
		{TEXT("Shelter_Hub"), EBootMode::Shelter},
		{TEXT("FastBoot_Swamp"), EBootMode::FastBoot},
		{TEXT("SW_Marsh"), EBootMode::SingleRoomPIE},
		{TEXT("Boot_Lab"), EBootMode::FastBoot},
		{TEXT("bOOtCamp"), EBootMode::FastBoot},
		{TEXT("ftest_shelter_Swamp"), EBootMode::Shelter},
		{TEXT("SHELTER_Citadel"), EBootMode::Shelter},
		{TEXT("ShelterHub"), EBootMode::SingleRoomPIE},
		{TEXT("FTEST_Boot"), EBootMode::SingleRoomPIE},
	};
	for (const FCase& Case : Cases)
	{
		// The level name under test is the name of the world, so each row gets its own world and
		// manager, and nothing kept for one level can answer for the next.
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, FName(Case.Level));
		World->BeginPlay();
		UBiomeManager* Biomes = NewObject<UBiomeManager>(World->SpawnActor<AActor>());
		EXPECT_EQ(Biomes->GetAndCacheBootMode(), Case.Expected) << TCHAR_TO_UTF8(Case.Level);
		World->DestroyWorld(false);
	}
}
