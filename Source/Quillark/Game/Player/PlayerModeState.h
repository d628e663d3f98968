#pragma once

#include "CoreMinimal.h"
#include "CorvainSaveGameTypes.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"
#include "UObject/WeakObjectPtr.h"

// What the player character's modes applied and must undo, and the suit it wears and waits for.
struct FPlayerModeState
{
	// Whether this machine's invulnerability request and announcement of the cinematic mode are in
	// place; on a client the replicated flag can drop before the controller's release reaches it.
	bool bCinematicModeApplied = false;
	// The suit applied, and the suit waiting to be (None: no request).
	ESuitType CurrentSuitType = ESuitType::None;
	ESuitType RequestedSuitType = ESuitType::None;
	// What was warned of once: a suit without its body mesh, a material parameter of no known type.
	TWeakObjectPtr<class UPlayerSuitData> WarnedSuitData;
	bool bWarnedParamType = false;
	// The character entered the running cinematic in cinematic mode (set at its start).
	bool bCinematicObjectActive = false;
	// The first cinematic's end played the wake-up sound.
	bool bWakeUpEventPosted = false;
};
