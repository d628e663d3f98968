#pragma once

#include "CoreMinimal.h"
#include "CollectibleSpawnPolicy.generated.h"

// For whom a pickup spawns in co-op.
UENUM(BlueprintType)
enum class ECollectibleSpawnPolicy : uint8
{
	Shared = 0,
	Each = 1,
	Interacter = 2,
	Specific_Server = 3,
	Specific_Client = 4,
};

// Who may pick a pickup up in co-op.
UENUM(BlueprintType)
enum class ECollectibleUserPolicy : uint8
{
	Everybody = 0,
	Specific_Server = 1,
	Specific_Client = 2,
};
