#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunUpgrades.h"
#include "UObject/Object.h"
#include "GunSlotUpgradeHelper.generated.h"

// Carries one upgrade record through the object serialiser: a weapon's persistent data writes its
// permanent and timed upgrades as the property stream of one of these.
UCLASS(Transient)
class QUILLARK_API UGunSlotUpgradeHelper : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FGunUpgrades Upgrades;
};
