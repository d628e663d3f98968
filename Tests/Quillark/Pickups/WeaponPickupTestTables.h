#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/PlayerWeapon.h"

// The weapon tables a pickup rolls from are process-wide: a test fills its own for its life and
// gives the old ones back. This one holds two traits the rifle always rolls (one placeholder of
// each kind, one candidate each): "Keen" (ItemDropRateModifier 0.5) and "Heavy"
// (MovementSpeedMultiplier 2).
struct FWeaponPickupTestTables
{
	FWeaponPickupTestTables();
	~FWeaponPickupTestTables();

	static FSpawnArg NumberArg(const TCHAR* Name, double Value);
	static void AddMod(const TCHAR* Name, EMetaModifierType Type, const TCHAR* Property, double Value);

	TMap<FName, FWeaponMetaModifierSpawnInfo> SavedInfos;
	TArray<APlayerWeapon::FProgressTemplateSpawnArgs> SavedTemplates;
};

// The code names and the two rolled values of the weapon's meta-modifiers, sorted.
FString DescribePickupTestTraits(const AActor* Weapon);
