#pragma once

#include "CoreMinimal.h"
#include "LockdownRoomInfo.generated.h"

// One request to lock a room down: a room stays locked while one of its requests is active.
USTRUCT(BlueprintType)
struct QUILLARK_API FLockdownRoomInfo
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Lockdown")
	int32 RoomIndex = -1;

	// "Enemies" or "Manual", whatever the letter case; any other mode never locks.
	UPROPERTY(BlueprintReadOnly, Category = "Lockdown")
	FString LockdownMode;

	// The actor that asked; null for requests taken from the room's data.
	UPROPERTY(BlueprintReadOnly, Category = "Lockdown")
	UObject* Source = nullptr;
};
