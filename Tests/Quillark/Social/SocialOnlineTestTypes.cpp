#include "SocialOnlineTestTypes.h"

#include "ZRNSystemDialogManager.h"

#include "CorvainOnlineSessionClient.h"
#include "CorvainSaveGame.h"
#include "Game/Player/PlayerCharacter.h"

void USocialTestGameInstance::Init()
{
	UGameInstance::Init();
	if (SaveGame == nullptr)
	{
		SaveGame = NewObject<UCorvainSaveGame>(this);
	}
	SystemDialogManager = NewObject<UZRNSystemDialogManager>(this);
	SocialManager = NewObject<USocialTestManager>(this);
	SocialManager->Initialize();
}

void USocialTestGameInstance::TickOnline(float DeltaSeconds)
{
	SocialManager->Tick(DeltaSeconds);
	if (UCorvainOnlineSessionClient* Session = Cast<UCorvainOnlineSessionClient>(GetOnlineSession()))
	{
		Session->Tick(DeltaSeconds);
	}
}

ASocialTestController::ASocialTestController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<USocialTestCinematicManager>(TEXT("CinematicManagerComponent\t")))
{
}

ASocialTestGameMode::ASocialTestGameMode()
{
	DefaultPawnClass = APlayerCharacter::StaticClass();
	PlayerControllerClass = ASocialTestController::StaticClass();
}
