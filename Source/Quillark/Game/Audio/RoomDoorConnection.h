#pragma once

#include "CoreMinimal.h"
#include "RoomDoorConnection.generated.h"

// A room reached through a portal door: the neighbour and the door's index among the audio
// manager's portals.
USTRUCT(BlueprintType)
struct QUILLARK_API FRoomDoorConnection
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	int32 RoomIndex = -1;
	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	int32 DoorIndex = -1;
};

// The portal doors of one room: its edges of the room graph.
USTRUCT(BlueprintType)
struct QUILLARK_API FRoomDoorConnectionGraph
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Rooms")
	TArray<FRoomDoorConnection> ConnectedRoomsDoors;
};
