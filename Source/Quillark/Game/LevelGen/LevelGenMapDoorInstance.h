#pragma once

#include "CoreMinimal.h"
#include "LevelGenMapDoorInstance.generated.h"

class ULevelGenRoomDoor;

// One door of a placed room: open, used (a connection) or closed (a dead end).
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenMapDoorInstance
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Door")
	ULevelGenRoomDoor* Door = nullptr;

	// The room that owns the door.
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	int32 RoomIndex = -1;

	// The room attached through the door; -1 while it is open or closed.
	UPROPERTY(BlueprintReadOnly, Category = "Door")
	int32 RoomIndexDest = -1;

	// The door's matrix times the owning room's matrix.
	UPROPERTY()
	FMatrix Transform = FMatrix::Identity;

	// The door belongs to the room or leads into it; never for -1, the index of no room.
	bool IsAttachedToRoom(int32 Index) const { return Index >= 0 && (Index == RoomIndex || Index == RoomIndexDest); }
};
