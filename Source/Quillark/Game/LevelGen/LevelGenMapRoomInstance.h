#pragma once

#include "CoreMinimal.h"
#include "LevelGenMapRoomInstance.generated.h"

class ULevelGenRoomInfo;

// One placed room of a generated map.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenMapRoomInstance
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	ULevelGenRoomInfo* Room = nullptr;

	// Where the room is placed.
	FMatrix RoomTrn = FMatrix::Identity;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	int32 ParentRoom = -1;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	TSet<FName> GenerationTags;

	UPROPERTY(BlueprintReadOnly, Category = "Room")
	FColor DebugColor = FColor(0, 0, 0, 255);

	// Derived from the room info and RoomTrn by ULevelGenMap::SetupRoomInstance.
	UPROPERTY(BlueprintReadOnly, Category = "Room")
	FTransform Transform = FTransform::Identity;

	// The world-space box the placed room takes up.
	UPROPERTY(BlueprintReadOnly, Category = "Room")
	FBox Bounds = FBox(ForceInit);
};
