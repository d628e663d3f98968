/*
 * Defines the kinds a destruction can name, the record the host fills for one, and the delegate
 * that hands that record to listeners.
 */
#pragma once

#include "CoreMinimal.h"
#include "ThingDestructionTypes.generated.h"

class APlayerWeapon;
class UGunSlotUpgrade;

// What a destruction took from a player's inventory.
UENUM(BlueprintType)
enum class EInventoryThingDestructionType : uint8
{
	Curse = 0,
	Artefact = 1,
	DoorKey = 2,
	Fragment = 3,
	WeaponModPos = 4,
	WeaponUpgrade = 5,
	MaxHealthUpgrade = 6,
	MaxHealth = 7,
	Money = 8,
	SubWeapon = 9,
	// Upper bound for values sent by a client: AcceptClientCall refuses 10 and above, so a new
	// kind goes before it.
	COUNT = 10 UMETA(Hidden),
};

// One destroyed thing, as the owning client's HUD hears of it.
USTRUCT(BlueprintType)
struct QUILLARK_API FInventoryThingDestruction
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	EInventoryThingDestructionType Type = EInventoryThingDestructionType::Curse;
	// Set for an artefact or a gun mod, otherwise None.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	FName MetaModifierCodeName;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	TSubclassOf<UGunSlotUpgrade> WeaponUpgradeClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	TSubclassOf<APlayerWeapon> WeaponClass;
	// The amount taken, for money and maximum health; 0 for other kinds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Destruction")
	float Value = 0.f;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FThingDestroyedSignature, const FInventoryThingDestruction&, Destruction);
