#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "PlayerAnimInstance.generated.h"

class ADoor;
class ALootBox;

// The player character's animation instance: besides the character's own update it runs a
// second update after physics, once the frame's movement is final.
UCLASS(Blueprintable)
class QUILLARK_API UPlayerAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	// The post-physics step, called by the player character's secondary tick.
	virtual void SecondaryUpdate(float DeltaSeconds) {}
	// The character came back to life.
	virtual void Revived() {}
	// The character opened a door or a loot box (either may be null when only a move's bit told of
	// it); the animation plays the montage, and its end is heard through OnMontageEnded.
	virtual void DoorUnlocked(ADoor* Door, EInventoryKeyType Key) {}
	virtual void LootBoxOpened(ALootBox* LootBox) {}
};
