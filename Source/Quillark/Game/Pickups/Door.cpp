/*
 * Opens, closes and locks down a door, passing room changes on to the room activation manager.
 */
#include "Door.h"

#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"

ADoor::ADoor()
{
	bReplicates = true;
	RadudSpawnInfo = CreateDefaultSubobject<URadudLocatorSpawnInfoComponent>(TEXT("RadudSpawnInfo"));
}

bool ADoor::OpenDoor()
{
	// A door without spawn info skips this readiness test and opens without activating rooms.
	if (RadudSpawnInfo != nullptr && !RadudSpawnInfo->AreConnectingRoomsLoadedAndReady())
	{
		return false;
	}
	bIsOpen = true;
	bHasBeenOpened = true;
	URadudRoomActivationManager* Manager = URadudRoomActivationManager::Get(this);
	if (Manager != nullptr && RadudSpawnInfo != nullptr)
	{
		Manager->ActivateRoom(this, RadudSpawnInfo->RoomIndex, ERoomActivationEventType::PlayerActivation);
		Manager->ActivateRoom(this, RadudSpawnInfo->ReferredRoomIndex, ERoomActivationEventType::PlayerActivation);
		Manager->ActivateAdjacentOpenAreas(this, RadudSpawnInfo->RoomIndex);
	}
	return true;
}

void ADoor::CloseDoor()
{
	bIsOpen = false;
	if (URadudRoomActivationManager* Manager = URadudRoomActivationManager::Get(this))
	{
		Manager->UpdateRoomDeactivations(GetWorld());
	}
}

void ADoor::SetLockdownCounted(bool bLock)
{
	if (!HasAuthority() || !bCanLockDown)
	{
		return;
	}
	const bool bWasLockedDown = IsLockedDown();
	// Two locks and one unlock leave a count of 1, still locked; a surplus unlock stays at 0, so
	// the next lock still takes effect.
	LockdownCount = bLock ? LockdownCount + 1 : FMath::Max(0, LockdownCount - 1);
	// Only a change between 0 and 1 alters the locked state and forces an update.
	if (IsLockedDown() != bWasLockedDown)
	{
		ForceNetUpdate();
	}
}
