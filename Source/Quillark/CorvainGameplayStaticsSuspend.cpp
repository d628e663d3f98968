#include "CorvainGameplayStatics.h"

#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"

FResumePointCreationResult UCorvainGameplayStatics::CanResumePointBeCreated(UObject* WorldContextObject)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		return Service->CanResumePointBeCreated();
	}
	FResumePointCreationResult Result;
	Result.FailureReasons.Add(TEXT("Invalid SuspendAndResume"));
	return Result;
}

void UCorvainGameplayStatics::CreateResumePoint(UObject* WorldContextObject)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		Service->CreateResumePoint();
	}
}

void UCorvainGameplayStatics::LoadPlayerSuspendData(UObject* WorldContextObject)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		Service->LoadPlayerSuspendData();
	}
}

void UCorvainGameplayStatics::LoadWorldSuspendData(UObject* WorldContextObject)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		Service->LoadWorldSuspendData();
	}
}

void UCorvainGameplayStatics::TeleportPlayerToSuspendLocation(UObject* WorldContextObject, FLatentActionInfo LatentInfo)
{
	if (USuspendAndResume* Service = USuspendAndResume::Get(WorldContextObject))
	{
		Service->TeleportPlayerToSuspendLocation(LatentInfo);
	}
}

int32 UCorvainGameplayStatics::GetPlayerSuspendRoomID(UObject* WorldContextObject)
{
	const USusResSaveGame* SaveGame = USusResSaveGame::Get(WorldContextObject);
	if (SaveGame == nullptr)
	{
		return -1;
	}
	const FVector& Location = SaveGame->SuspendAndResumeData.PlayerStateData.SafeLocationData.SafeLocation;
	return UMasterOverseer::GetRoomIndexAtPosition(WorldContextObject, Location, -1);
}
