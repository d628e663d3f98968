#pragma once

#include "CoreMinimal.h"
#include "DownedState.generated.h"

// Where a player character is on its way from alive through downed to bled out or revived.
UENUM(BlueprintType)
enum class EDownedState : uint8
{
	Alive = 0,
	Collapsing = 1,
	FadeBeforeTeleport = 2,
	FadeTeleportHold = 3,
	FadeAfterTeleport = 4,
	Downed = 5,
	BledOut = 6,
	Reviving = 7,
};

// Down in the broadcast's sense: on the way down or lying there, not standing or being helped up.
inline bool IsDownedState(EDownedState State)
{
	return State != EDownedState::Alive && State != EDownedState::Reviving;
}
