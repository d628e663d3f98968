// The game instance's frame.
#include "CorvainGameInstance.h"

#include "CorvainOnlineSessionClient.h"
#include "CorvainSaveGame.h"
#include "Game/Debug/CorvainInfluxDatabase.h"
#include "Game/Player/PlayerAssetManager.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/CorvainSocialManager.h"

// The game instance's frame: the online managers, the save writer and the debug sinks.
void UCorvainGameInstance::Tick(float DeltaTime)
{
	if (SocialManager)
	{
		SocialManager->Tick(DeltaTime);
		UpdateConnection();
	}
	if (UCorvainOnlineSessionClient* SessionClient = Cast<UCorvainOnlineSessionClient>(GetOnlineSession()))
	{
		SessionClient->Tick(DeltaTime);
	}
	if (ActivitiesManager)
	{
		ActivitiesManager->Update(DeltaTime);
	}
	FinishSaveWrite();
	UpdateSaveWriter();
	if (IsValid(SaveGame))
	{
		SaveGame->UpdateInputDevice(this);
	}
	if (InfluxDatabase)
	{
		InfluxDatabase->Tick(DeltaTime);
	}
	if (PlayerAssetManager)
	{
		PlayerAssetManager->Tick(DeltaTime);
	}
	Super::Tick(DeltaTime);
}
