#pragma once

#include "CoreMinimal.h"
#include "Game/Abilities/CorvainGameplayEffectHandle.h"

// The player character's running teleport: its phases' start times, what it hid and applied,
// and where the character stood before its last teleport.
struct FPlayerTeleportState
{
	// The origin handler belongs to a teleporter device.
	bool bFromDevice = false;
	// The arrival may run: at once, or once ground was found under a device's spot.
	bool bArrivalGroundFound = false;
	// World times of the departure's and the arrival's start; -1 (or 0) while none runs.
	float DepartStartTime = 0.f;
	float ArriveStartTime = 0.f;
	bool bHiddenForTeleport = false;
	// Host: a client's end of its departure, held until the host's own copy has seen the
	// destination's rooms shown.
	bool bEndRequested = false;
	// The wait for the destination's rooms was reported.
	bool bStreamingWaitLogged = false;
	// The destination's spot, read before the departure reserves it, so that the character lands
	// on the spot it holds.
	FVector DestinationSpot = FVector::ZeroVector;
	FCorvainGameplayEffectHandle EffectHandle;
	FVector PreTeleportLocation = FVector::ZeroVector;
	FRotator PreTeleportRotation = FRotator::ZeroRotator;
};
