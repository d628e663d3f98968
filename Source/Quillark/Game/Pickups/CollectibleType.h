#pragma once

#include "CoreMinimal.h"
#include "CollectibleType.generated.h"

// What kind of pickup a class is; the collectible manager reports the class default's.
UENUM(BlueprintType)
enum class ECollectibleType : uint8
{
	UNKNOWN = 0,
	Generic = 1,
	HelperDroid = 2,
	Health = 3,
	Weapon = 4,
	Artefact = 5,
	WeaponUpgrade = 6,
	Currency = 7,
};
