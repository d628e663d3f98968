#pragma once

#include "CoreMinimal.h"
#include "Game/Player/InputTriggerTypes.h"

// The player character's pad triggers: the plain fire trigger's hysteresis, which pad trigger
// carries each trigger's effects, and which left default is in force.
struct FPlayerTriggerRouting
{
	bool bFirePressed = false;
	bool bButtonsSwapped = false;
	ETriggerButton AimButton = ETriggerButton::Left;
	ETriggerButton FireButton = ETriggerButton::Right;
	bool bLeftHoldsAltFire = true;
};
