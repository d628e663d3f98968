#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Door.generated.h"

class URadudLocatorSpawnInfoComponent;

// A door between two rooms: its spawn info names them. A closed door that is not always open
// separates the rooms' open areas; opening it activates both rooms and the areas beyond.
UCLASS(Blueprintable)
class QUILLARK_API ADoor : public AActor
{
	GENERATED_BODY()

public:
	ADoor();

	// Opens the door once both rooms are loaded for every player; false while they are not.
	UFUNCTION(BlueprintCallable, Category = "Door")
	bool OpenDoor();
	UFUNCTION(BlueprintCallable, Category = "Door")
	void CloseDoor();

	UPROPERTY(BlueprintReadWrite, Category = "Door")
	bool bHasBeenOpened = false;

	UPROPERTY(BlueprintReadWrite, Category = "Door")
	bool bIsOpen = false;

	// A door that never closes never separates rooms.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool bAlwaysOpen = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Door")
	URadudLocatorSpawnInfoComponent* RadudSpawnInfo = nullptr;

	// The two rooms the door's connector joins; -1 where it joins none.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	FIntPoint ConnectedRoomIndices = FIntPoint(-1, -1);

	// A player walked through the opened door.
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	bool bHasBeenTraversed = false;

	// The connector joins the two rooms, in either order.
	bool ConnectsRooms(int32 RoomA, int32 RoomB) const
	{
		return (ConnectedRoomIndices.X == RoomA && ConnectedRoomIndices.Y == RoomB) || (ConnectedRoomIndices.X == RoomB && ConnectedRoomIndices.Y == RoomA);
	}
	void SetTraversed() { bHasBeenTraversed = true; }

	// Lockdowns of the door's rooms, counted (authority, doors that can lock down only): the
	// door is locked down while at least one stands.
	void SetLockdownCounted(bool bLock);
	bool IsLockedDown() const { return LockdownCount > 0; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Door")
	bool bCanLockDown = true;

private:
	int32 LockdownCount = 0;
};
