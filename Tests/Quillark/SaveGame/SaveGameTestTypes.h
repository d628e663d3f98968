/*
 * Lets a test bind handlers with AddDynamic, drive the save object and then check how often, and
 * with which priorities in which order, it broadcast.
 */
#pragma once

#include "CoreMinimal.h"
#include "CorvainSaveGame.h"
#include "UObject/Object.h"
#include "SaveGameTestTypes.generated.h"

// Records what a save game's delegates broadcast.
UCLASS()
class USaveGameEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	// AddDynamic finds its handler by reflection, so each handler needs UFUNCTION.
	UFUNCTION()
	void OnDirty(ESavePriority SavePriority) { DirtyPriorities.Add((uint8)SavePriority); }

	UFUNCTION()
	void OnModified(UCorvainSaveGame* SaveGame) { ++Modified; }

	UFUNCTION()
	void OnReset(UCorvainSaveGame* SaveGame) { ++Resets; }

	UFUNCTION()
	void OnNotify() { ++Notifications; }

	TArray<uint8> DirtyPriorities;
	int32 Modified = 0;
	int32 Resets = 0;
	int32 Notifications = 0;
};
