#pragma once

#include "CoreMinimal.h"
#include "ProgressManagerSaveData.generated.h"

// The room progress and gameplay span a suspended run keeps. The end time written is the time
// of the suspend, so the pair holds the elapsed gameplay time whatever the clock does later.
USTRUCT(BlueprintType)
struct QUILLARK_API FProgressManagerSaveData
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Progress")
	int32 CombatRoomActivations = 0;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Progress")
	TSet<int32> ExploredRooms;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Progress")
	TSet<int32> ExitedRooms;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Progress")
	TSet<int32> ClearedRooms;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Progress")
	float GameplayStartTime = 0.f;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Progress")
	float GameplayEndTime = -1.f;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Progress")
	bool bResetGameplayTimePending = false;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Progress")
	int32 CurrentPlayerRoomIndex = -1;
};
