/*
 * A plain record of one player's run: counters, sums and collections that start at zero or empty,
 * so assigning a fresh FPlayerStats clears them all. Blueprints can read the fields but not write
 * them, which leaves the updates to C++ code. The struct checks nothing itself, so totals and
 * their breakdowns agree only as far as the code that writes them keeps them in step.
 */
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "PlayerStats.generated.h"

// A forward declaration is enough here, because the map's keys hold a class pointer and not an
// object of the type.
class UCorvainDamageType;

// One player's counters of the current run.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerStats
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 EnemiesKilled = 0;

	// Nothing here derives EnemiesKilled from the size counters; a writer has to raise both.
	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 SmallEnemiesKilled = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 MediumEnemiesKilled = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 LargeEnemiesKilled = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 BossEnemiesKilled = 0;

	// Kills by the damage type that made them; a kill of no damage type counts under none.
	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	TMap<TSubclassOf<UCorvainDamageType>, int32> EnemiesKilledByDamageType;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 EnemiesKilledByMeleeMidAir = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 MeleeKills = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 WeakPointKills = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 AdrenalineResets = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 PeakAdrenaline = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 MaxKillCombo = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 MoneyCollected = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 KeysCollected = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 HealthCollected = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 HealthItemsCollected = 0;

	// A set, so entering room 4 twice leaves one entry and Num() is the number of different rooms.
	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	TSet<int32> RoomsExplored;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	TSet<int32> RoomsCleared;

	// Each room cleared without damage, with the no-damage streak it reached.
	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	TMap<int32, int32> NoDamageRooms;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 TeleportsUsed = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 ImpossibleFragmentsCollected = 0;

	// An array keeps the order of adding and accepts the same name twice, unlike the room sets
	// above.
	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	TArray<FName> ArtefactsCollected;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	TArray<FString> WeaponsCollected;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 WeaponPickupCount = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	TArray<FString> WeaponUpgradesCollected;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 WeaponUpgradePickupCount = 0;

	// A sum, while DamageTakenInstances counts the hits: 30 over 4 instances averages 7.5, and a
	// reader must test for 0 instances before dividing.
	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	float DamageTaken = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 DamageTakenInstances = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Stats")
	int32 CrystalLizardsKilledTT = 0;
};
