#include "BiomeManager.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

const TMap<EBiome, FText> UBiomeManager::BiomeLevelDisplayNames = {
	{EBiome::NoBiome, FText::GetEmpty()},
	{EBiome::AlienForest, NSLOCTEXT("Menu", "Biome.AlienForest", "ALIEN FOREST")},
	{EBiome::Swamp, NSLOCTEXT("Menu", "Biome.Swamp", "SWAMP")},
	{EBiome::Citadel, NSLOCTEXT("Menu", "Biome.Citadel", "CITADEL")},
	{EBiome::CrimsonDesert, NSLOCTEXT("Menu", "Biome.CrimsonDesert", "CRIMSON DESERT")},
	{EBiome::UnderwaterRuins, NSLOCTEXT("Menu", "Biome.UnderwaterRuins", "UNDERWATER RUINS")},
	{EBiome::CrimsonCity, NSLOCTEXT("Menu", "Biome.CrimsonCity", "CRIMSON CITY")},
	{EBiome::IceComplex, NSLOCTEXT("Menu", "Biome.IceComplex", "ICE COMPLEX")},
	{EBiome::CitadelPast, NSLOCTEXT("Menu", "Biome.CitadelPast", "CITADEL PAST")},
	{EBiome::ExcavationSite, NSLOCTEXT("Menu", "Biome.ExcavationSite", "EXCAVATION SITE")},
	{EBiome::Nightmare, NSLOCTEXT("Menu", "Biome.Nightmare", "NIGHTMARE")},
	{EBiome::AF_AprilDemo, NSLOCTEXT("Menu", "Biome.AF_AprilDemo", "ALIEN FOREST DEMO")},
	{EBiome::Debug_Minimal, NSLOCTEXT("Menu", "Biome.DebugMinimal", "DEBUG MINIMAL")},
	{EBiome::TimelessTower, NSLOCTEXT("Menu", "Biome.TimelessTower", "DUVAZAVO VUREV")},
	{EBiome::TimelessTower_Open, NSLOCTEXT("Menu", "Biome.TimelessTower_Open", "DUVAZAVO VUREV Open")},
};

const TMap<EBiome, FString> UBiomeManager::BiomeLevelPrefixes = {
	{EBiome::NoBiome, TEXT("")},
	{EBiome::AlienForest, TEXT("AF_")},
	{EBiome::Swamp, TEXT("SW_")},
	{EBiome::Citadel, TEXT("CI_")},
	{EBiome::CrimsonDesert, TEXT("CD_")},
	{EBiome::UnderwaterRuins, TEXT("UR_")},
	{EBiome::CrimsonCity, TEXT("")},
	{EBiome::IceComplex, TEXT("IC_")},
	{EBiome::CitadelPast, TEXT("")},
	{EBiome::ExcavationSite, TEXT("")},
	{EBiome::Nightmare, TEXT("NM_")},
	{EBiome::AF_AprilDemo, TEXT("")},
	{EBiome::Debug_Minimal, TEXT("DM_")},
	{EBiome::TimelessTower, TEXT("TT_")},
	{EBiome::TimelessTower_Open, TEXT("TT_")},
};

const FString UBiomeManager::PersistentLevelName_Shelter_MainMenu = TEXT("MainMenu");

EBiome UBiomeManager::GuessBiomeFromName(const FString& Name)
{
	for (const TPair<EBiome, FString>& Entry : BiomeLevelPrefixes)
	{
		if (!Entry.Value.IsEmpty() && Name.StartsWith(Entry.Value, ESearchCase::IgnoreCase))
		{
			return Entry.Key;
		}
	}
	return EBiome::NoBiome;
}

EBiome UBiomeManager::GuessBiomeFromWorldName(const UObject* WorldContextObject)
{
	FString Name;
	const AActor* Actor = Cast<AActor>(WorldContextObject);
	const ULevel* Level = Actor ? Actor->GetLevel() : nullptr;
	const UWorld* LevelWorld = Level ? Cast<UWorld>(Level->GetOuter()) : nullptr;
	if (LevelWorld != nullptr)
	{
		Name = LevelWorld->GetName();
	}
	if (Name.IsEmpty())
	{
		const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
		Name = World ? World->GetName() : FString();
	}
	return GuessBiomeFromName(Name);
}

EBiome UBiomeManager::GuessCurrentBiome(const UObject* WorldContextObject)
{
	const UBiomeManager* Manager = Get(WorldContextObject);
	if (Manager != nullptr && Manager->CurrentBiome != EBiome::NoBiome && Manager->CurrentBiome != EBiome::COUNT)
	{
		return Manager->CurrentBiome;
	}
	if (IsValid(WorldContextObject) && IsValid(WorldContextObject->GetWorld()))
	{
		return GuessBiomeFromWorldName(WorldContextObject);
	}
	return EBiome::NoBiome;
}

FString UBiomeManager::GetBiomeNameStringFromId(EBiome Biome)
{
	return StaticEnum<EBiome>()->GetNameStringByValue(static_cast<int64>(Biome));
}

FText UBiomeManager::GetBiomeDisplayNameFromId(EBiome Biome)
{
	const EBiome Named = Biome == EBiome::TimelessTower_Open ? EBiome::TimelessTower : Biome;
	if (const FText* DisplayName = BiomeLevelDisplayNames.Find(Named))
	{
		return *DisplayName;
	}
	return FText::FromString(FString::Printf(TEXT("<UNKNOWN: %s>"), *GetBiomeNameStringFromId(Biome)));
}
