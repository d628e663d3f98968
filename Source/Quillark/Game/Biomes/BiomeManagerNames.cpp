#include "BiomeManager.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
	struct FBiomeLevelPrefix
	{
		EBiome Biome;
		const TCHAR* Prefix;
	};

	// In the order the guess walks them: the first prefix that matches wins, so "TT_" is always
	// the tower, never its open variant. Biomes without a prefix are never guessed.
	const FBiomeLevelPrefix BiomeLevelPrefixes[] = {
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
}

EBiome UBiomeManager::GuessBiomeFromName(const FString& Name)
{
	for (const FBiomeLevelPrefix& Entry : BiomeLevelPrefixes)
	{
		if (Entry.Prefix[0] != TEXT('\0') && Name.StartsWith(Entry.Prefix, ESearchCase::IgnoreCase))
		{
			return Entry.Biome;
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
