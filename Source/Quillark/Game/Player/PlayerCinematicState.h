#pragma once

#include "CoreMinimal.h"
#include "Game/Cinematics/CinematicObjectInterface.h"

// What the player character keeps of the cinematics it takes part in.
struct FPlayerCinematicState
{
	// The character entered the running cinematic in cinematic mode (set at its start).
	bool bCinematicObjectActive = false;
	// The first cinematic's end played the wake-up sound.
	bool bWakeUpEventPosted = false;
};
