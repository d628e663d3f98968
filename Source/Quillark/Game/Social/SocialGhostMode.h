#pragma once

#include "CoreMinimal.h"
#include "SocialGhostMode.generated.h"

// Where a ghost's encounter stands; the host decides it and its clients follow.
UENUM(BlueprintType)
enum class ESocialGhostMode : uint8
{
	Unset = 0,
	Replicating = 1,
	WaitingForAnalyze = 2,
	Chasing = 3,
	WaitingForAvengeChoice = 4,
	WaitingForZombieKilled = 5,
	ZombieKilled = 6,
	WaitingForAvengeEnemyKilled = 7,
	WaitingForLoot = 8,
	Disappeared = 9,
	Complete = 10,
};
