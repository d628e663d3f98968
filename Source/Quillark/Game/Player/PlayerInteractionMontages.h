#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/InventoryKeyType.h"

class ADoor;
class ALootBox;
class APlayerCharacter;

// The door and loot-box animations of a player's interaction: played once at a time, on the
// machine that asks, and heard ending through the animation's montage-ended event.
struct FPlayerInteractionMontages
{
	// Plays the door's animation unless it already plays; true when it started.
	static bool PlayDoorUnlocked(APlayerCharacter& Player, ADoor* Door, EInventoryKeyType Key);
	static bool PlayLootBoxOpened(APlayerCharacter& Player, ALootBox* LootBox);
};
