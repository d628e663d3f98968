/*
 * Turns each progress callback into a short text appended to one array, so a test can compare a
 * whole run of announcements, order included, with the single string that Joined builds.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ProgressTestTypes.generated.h"

class APlayerState;

// Records what the progress manager announced, one line per event.
UCLASS()
class UProgressEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex)
	{
		// The old room is printed first although it arrives last: a move from room 0 to room 2
		// reads "room 0->2".
		Events.Add(FString::Printf(TEXT("room %d->%d"), OldRoomIndex, NewRoomIndex));
	}
	UFUNCTION()
	void OnRoomExplored(int32 RoomIndex) { Events.Add(FString::Printf(TEXT("explored %d"), RoomIndex)); }
	UFUNCTION()
	void OnRoomCleared(int32 RoomIndex) { Events.Add(FString::Printf(TEXT("cleared %d"), RoomIndex)); }
	UFUNCTION()
	void OnRoomLockdownChanged(int32 RoomIndex, bool bLocked, UObject* Source)
	{
		// GetNameSafe prints "None" for a null Source, so a lock without a source can be recorded
		// too.
		Events.Add(FString::Printf(TEXT("%s %d by %s"), bLocked ? TEXT("lock") : TEXT("unlock"), RoomIndex, *GetNameSafe(Source)));
	}
	UFUNCTION()
	void OnGameplayStarted() { Events.Add(TEXT("started")); }
	UFUNCTION()
	void OnGameplayEnded() { Events.Add(TEXT("ended")); }

	FString Joined() const { return FString::Join(Events, TEXT(", ")); }

	TArray<FString> Events;
};
