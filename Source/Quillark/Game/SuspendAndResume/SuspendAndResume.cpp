#include "Game/SuspendAndResume/SuspendAndResume.h"

#include "CorvainGameInstance.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"

USuspendAndResume* USuspendAndResume::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance ? Instance->GetSuspendAndResume() : nullptr;
}

FResumePointCreationResult USuspendAndResume::CreateResumePoint()
{
	return FResumePointCreationResult();
}

void USuspendAndResume::ClearSuspendData()
{
	// The game instance's own service: its outer, with or without a world.
	UCorvainGameInstance* Instance = GetTypedOuter<UCorvainGameInstance>();
	if (!Instance)
	{
		return;
	}
	if (IsValid(Instance->SusResSaveGame))
	{
		Instance->SusResSaveGame->ResetGameData();
	}
	if (IsValid(Instance->SusResValidSaveGame))
	{
		Instance->SusResValidSaveGame->ResetGameData();
	}
}
