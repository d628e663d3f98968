#pragma once

#include "CoreMinimal.h"
#include "InventoryKeyType.generated.h"

// The kinds of keys and currencies the inventory counts.
UENUM(BlueprintType)
enum class EInventoryKeyType : uint8
{
	UNKNOWN = 0,
	DoorKey = 1,
	BossKey = 2,
	Fragment = 3,
	BiomeKey = 4,
	Currency = 5,
	SkillNodeCurrency = 6,
	SkillNodeKey = 7,
	_COUNT_ = 8,
};
