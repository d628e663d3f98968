#pragma once

#include "CoreMinimal.h"

// The player character's ping button: the cooldown after a ping and how long the button is held.
struct FPlayerPingState
{
	bool bCooldown = false;
	float CooldownTimer = 0.f;
	bool bHeld = false;
	float HoldTimer = 0.f;
	// Host: the ping calls of a client's character taken in the second that began at HostWindowStart.
	float HostWindowStart = -1.f;
	int32 HostWindowCalls = 0;
};
