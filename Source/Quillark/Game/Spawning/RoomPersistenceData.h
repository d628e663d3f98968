#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPtr.h"
#include "RoomPersistenceData.generated.h"

class ALevelGenRoomAttributeActor;

// What the master overseer keeps of one room of the current biome.
USTRUCT()
struct QUILLARK_API FRoomPersistenceData
{
	GENERATED_BODY()

	// The room level's attribute marker, whose attributes say e.g. whether the room may be locked down.
	UPROPERTY()
	TSoftObjectPtr<ALevelGenRoomAttributeActor> RoomAttributeActor;
};
