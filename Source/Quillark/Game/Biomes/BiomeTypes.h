/*
 * Gives each biome a fixed one-byte number that Blueprints can use, and puts both tower values
 * behind one test so that callers need not compare against each of them.
 */
#pragma once

#include "CoreMinimal.h"
#include "BiomeTypes.generated.h"

UENUM(BlueprintType)
enum class EBiome : uint8
{
	NoBiome = 0,
	AlienForest = 1,
	Swamp = 2,
	Citadel = 3,
	CrimsonDesert = 4,
	UnderwaterRuins = 5,
	CrimsonCity = 6,
	IceComplex = 7,
	CitadelPast = 8,
	ExcavationSite = 9,
	Nightmare = 10,
	AF_AprilDemo = 11,
	Debug_Minimal = 12,
	TimelessTower = 13,
	TimelessTower_Open = 14,
	COUNT = 15 UMETA(Hidden),
};

// Whether the biome is one of the tower's.
inline bool IsTowerBiome(EBiome Biome)
{
	return Biome == EBiome::TimelessTower || Biome == EBiome::TimelessTower_Open;
}
