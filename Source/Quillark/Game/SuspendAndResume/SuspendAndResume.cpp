#include "Game/SuspendAndResume/SuspendAndResume.h"

#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerStateSaveData.h"
#include "Game/Player/ProgressManager.h"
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

void USuspendAndResume::ResumeStarted(const UObject* WorldContextObject)
{
	bResumingRestorePoint = true;
	if (ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject))
	{
		GameState->SetResumedCycle(true);
	}
}

void USuspendAndResume::ResumeCompleted(const UObject* WorldContextObject)
{
	bResumingRestorePoint = false;
	if (UProgressManager* Progress = UProgressManager::Get(WorldContextObject))
	{
		Progress->StartGameplay();
	}
}

bool USuspendAndResume::IsResumingRestorePoint(const UObject* WorldContextObject)
{
	const USuspendAndResume* SuspendAndResume = Get(WorldContextObject);
	return SuspendAndResume != nullptr && SuspendAndResume->bResumingRestorePoint;
}

bool USuspendAndResume::IsSavingSuspendData(const UObject* WorldContextObject)
{
	const USuspendAndResume* SuspendAndResume = Get(WorldContextObject);
	return SuspendAndResume != nullptr && SuspendAndResume->bSavingSuspendData;
}

bool USuspendAndResume::IsSuspendDataUsable() const
{
	const UCorvainGameInstance* Instance = GetTypedOuter<UCorvainGameInstance>();
	const USusResValidSaveGame* Valid = Instance != nullptr ? Instance->SusResValidSaveGame : nullptr;
	return IsValid(Valid) && IsValid(Instance->SusResSaveGame) && Valid->bSuspendAndResumeDataValid && Valid->SusResSaveVersion == Valid->CurrentSusResSaveVersion;
}

void USuspendAndResume::HandleProgressionManagerSave(const UObject* WorldContextObject)
{
	UCorvainGameInstance* Instance = GetTypedOuter<UCorvainGameInstance>();
	const UProgressManager* Progress = UProgressManager::Get(WorldContextObject);
	if (Instance != nullptr && IsValid(Instance->SusResSaveGame) && Progress != nullptr)
	{
		Progress->WriteSaveData(Instance->SusResSaveGame->SuspendAndResumeData.ProgressManagerData);
	}
}

void USuspendAndResume::HandlePlayerDataSave(const UObject* WorldContextObject, FPlayerStateSaveData& Data)
{
	if (APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(WorldContextObject, 0); IsValid(Player))
	{
		Player->SavePlayerStateSaveData(Data);
	}
}

void USuspendAndResume::HandlePlayerDataLoad(const UObject* WorldContextObject, FPlayerStateSaveData& Data)
{
	if (APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(WorldContextObject, 0); IsValid(Player))
	{
		Player->LoadPlayerStateSaveData(Data);
	}
}
