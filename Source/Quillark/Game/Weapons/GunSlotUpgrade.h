#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunUpgrades.h"
#include "Game/Weapons/MeleeAttackTypes.h"
#include "UObject/Object.h"
#include "GunSlotUpgrade.generated.h"

// A slot upgrade, used through its class default object: the group of slots it goes into and
// the stats it grants while it sits in one.
UCLASS(Abstract, Blueprintable, BlueprintType)
class QUILLARK_API UGunSlotUpgrade : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Upgrades")
	FText Description;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Upgrades")
	EGunUpgradeSlotType SlotType = EGunUpgradeSlotType::Any;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Upgrades")
	FGunUpgrades Upgrades;

	// Read by a melee weapon only.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Upgrades")
	FMeleeWeaponUpgradeData MeleeWeaponUpgradeData;
};
