/*
 * Finds the resume marker through the game instance and announces its changes; a reset withdraws
 * validity and zeroes the failure count, leaves the version and payload numbers standing, and
 * raises modified before reset.
 */
#include "Game/SuspendAndResume/SusResValidSaveGame.h"

#include "CorvainGameInstance.h"

USusResValidSaveGame* USusResValidSaveGame::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	return GameInstance ? GameInstance->SusResValidSaveGame : nullptr;
}

void USusResValidSaveGame::MarkAsDirty(ESavePriority Priority)
{
	Super::MarkAsDirty(Priority);
	OnSaveGameModified.Broadcast(this);
}

void USusResValidSaveGame::ResetGameData_Implementation()
{
	bSuspendAndResumeDataValid = false;
	ResumeFailureCount = 0;
	MarkAsDirty(ESavePriority::High);
	OnSaveGameReset.Broadcast(this);
}
