#pragma once

#include "CoreMinimal.h"
#include "Containers/Array.h"

// The rooms the player character has entered on this machine; the authority's own view of the
// character's room is the replicated ServerRoomIndex. Every index is -1 outside a room and again
// after the biome shuts down.
struct FPlayerRoomState
{
	// The room last entered here (GetCurrentRoomIndex) and the one before it, whose doors to the
	// new room count as walked through.
	int32 CurrentRoomIndex = -1;
	int32 LastEnteredRoomIndex = -1;
	// The first room entered in the current biome.
	int32 StartRoomIndex = -1;
	// Rooms the host put the character in before they were ready here, oldest first.
	TArray<int32> PendingRoomIndices;
};
