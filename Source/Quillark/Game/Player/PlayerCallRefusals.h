#pragma once

#include "CoreMinimal.h"
#include "Logging/LogRateLimiter.h"

class AActor;

// The kinds of a co-op client's player-character calls that the host refuses.
enum class EPlayerCallRefusal : uint8
{
	GroundMovementType,
	Scanning,
	ItemBought,
	LevelGenerated,
	AimTriggerState,
	FireTriggerState,
	Jump,
	FireWish,
	QueuedShot,
	ReviveRelation,
	LedgeVault,
	Teleport,
	Ping,
	TeleportEnd,
	InitialSetup,
	Count,
};

// The host's log of a client's refused player-character calls: one line a second of each kind,
// with the count held back in between, as a flooding client would otherwise fill the log.
struct FPlayerCallRefusals
{
	void Log(const AActor& Character, EPlayerCallRefusal Kind, const TCHAR* Call, const TCHAR* Why);

private:
	FLogRateLimiter Warnings[static_cast<int32>(EPlayerCallRefusal::Count)];
};
