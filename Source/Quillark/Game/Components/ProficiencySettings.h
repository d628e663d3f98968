#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Game/Biomes/BiomeTypes.h"
#include "UObject/SoftObjectPath.h"
#include "ProficiencySettings.generated.h"

// The proficiency a run restarting in one biome starts with, its cap and its point multipliers.
USTRUCT(BlueprintType)
struct QUILLARK_API FProficiencyDefault
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	EBiome RestartBiome = EBiome::NoBiome;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	int32 Level = 0;
	// Below 0 the settings' MaxLevel holds.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	int32 OverrideMaxLevel = -1;
	// Factor per point source ("EnemyKill", "WeaponUpgrade", ...); "Default" serves the rest.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	TMap<FName, float> PointMultipliers;
};

// The tuning of the players' proficiency: the cost of each level, its cap and the points each
// source gives.
UCLASS(BlueprintType)
class QUILLARK_API UProficiencySettings : public UDataAsset
{
	GENERATED_BODY()

public:
	// Points that complete level i, at index i; levels past the end cost the last entry.
	UPROPERTY(EditDefaultsOnly, Category = "Proficiency")
	TArray<int32> LevelUpCost;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	int32 MaxLevel = 5;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	float PointsForEnemyKill = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Proficiency")
	TMap<FSoftClassPath, float> OverridePointsForEnemyKill;
	UPROPERTY(EditDefaultsOnly, Category = "Proficiency")
	float PointsForFirstWeaponUpgrade = 5.f;
	UPROPERTY(EditDefaultsOnly, Category = "Proficiency")
	float PointsForWeaponUpgrade = 2.f;
	UPROPERTY(EditDefaultsOnly, Category = "Proficiency")
	float PointsForDroppingUpgradeableWeapon = -2.f;
	// Factor of the points the modifiers may change, in co-op.
	UPROPERTY(EditDefaultsOnly, Category = "Proficiency")
	float MultiplayerScalingValue = 1.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Proficiency")
	TArray<int32> ProficiencyTraitTierGates;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Proficiency")
	TArray<int32> UnlockableTraitLevelGates;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Proficiency")
	TArray<int32> AltFireLevelGates;
	// One entry per restart biome.
	UPROPERTY(EditDefaultsOnly, Category = "Proficiency")
	TArray<FProficiencyDefault> Defaults;
};
