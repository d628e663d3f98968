/*
 * Finds the suspended run's payload through the game instance and announces its changes: a reset
 * empties the data and marks it dirty, so listeners hear the modified event before the reset
 * event.
 */
#include "Game/SuspendAndResume/SusResSaveGame.h"

#include "CorvainGameInstance.h"

USusResSaveGame* USusResSaveGame::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	return GameInstance ? GameInstance->SusResSaveGame : nullptr;
}

void USusResSaveGame::MarkAsDirty(ESavePriority Priority)
{
	Super::MarkAsDirty(Priority);
	OnSaveGameModified.Broadcast(this);
}

void USusResSaveGame::ResetGameData_Implementation()
{
	SuspendAndResumeData = FSuspendAndResumeData();
	MarkAsDirty(ESavePriority::High);
	OnSaveGameReset.Broadcast(this);
}
