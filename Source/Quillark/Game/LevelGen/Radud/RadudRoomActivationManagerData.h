#pragma once

#include "CoreMinimal.h"
#include "RadudRoomActivationManagerData.generated.h"

// The room activation manager's part of a suspended run.
USTRUCT(BlueprintType)
struct QUILLARK_API FRadudRoomActivationManagerData
{
	GENERATED_BODY()

	// Rooms whose locator actors were spawned: a resumed run does not spawn them again.
	UPROPERTY(SaveGame)
	TSet<int32> SpawnedRooms;
};
