#include "Game/SuspendAndResume/SuspendAndResume.h"

#include "CorvainGameInstance.h"

USuspendAndResume* USuspendAndResume::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(WorldContextObject);
	return Instance ? Instance->GetSuspendAndResume() : nullptr;
}

FResumePointCreationResult USuspendAndResume::CreateResumePoint()
{
	return FResumePointCreationResult();
}
