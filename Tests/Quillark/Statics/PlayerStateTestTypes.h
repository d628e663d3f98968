/*
 * Turns player-state and save-game broadcasts into text lines in one list, so a test can compare
 * their order, number and arguments with a single expected array.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZRNSaveGame.h"
#include "PlayerStateTestTypes.generated.h"

// Records what a player state announced, one line per event.
UCLASS()
class UPlayerStateEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	// Dynamic delegates bind by reflected name, so each handler must stay a UFUNCTION.
	UFUNCTION()
	void OnArtefactCollected(FName CodeName) { Events.Add(FString::Printf(TEXT("artefact %s"), *CodeName.ToString())); }
	UFUNCTION()
	void OnRoomsPresentableStateChanged(bool bIsPresentable) { Events.Add(FString::Printf(TEXT("presentable %d"), bIsPresentable ? 1 : 0)); }

	UFUNCTION()
	void OnSaveGameDirty(ESavePriority Priority) { Events.Add(FString::Printf(TEXT("dirty %d"), static_cast<int32>(Priority))); }

	TArray<FString> Events;
};
