#pragma once

#include "CoreMinimal.h"

// The player character's ping button: the cooldown after a ping and how long the button is held.
struct FPlayerPingState
{
	bool bCooldown = false;
	float CooldownTimer = 0.f;
	bool bHeld = false;
	float HoldTimer = 0.f;
};
