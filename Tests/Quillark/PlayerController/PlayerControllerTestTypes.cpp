#include "PlayerControllerTestTypes.h"

#include "Blueprint/WidgetTree.h"
#include "Components/SizeBox.h"

#include "Components/BoxComponent.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/ActivitiesManager.h"
#include "Game/Social/CorvainSocialManager.h"

AControllerTestGameMode::AControllerTestGameMode()
{
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	GameStateClass = ACorvainGameState::StaticClass();
	DefaultPawnClass = nullptr;
}

void UTestQueueTutorialPanel::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	USizeBox* Slot = WidgetTree->ConstructWidget<USizeBox>();
	WidgetTree->RootWidget = Slot;
	SetContentSlot(Slot);
}

void UControllerTestGameInstance::Init()
{
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}

UCorvainSocialManager* UControllerTestGameInstance::CreateSocialManager()
{
	SocialManager = NewObject<UCorvainSocialManager>(this);
	return SocialManager;
}

UActivitiesManager* UControllerTestGameInstance::CreateActivitiesManager()
{
	ActivitiesManager = NewObject<UActivitiesManager>(this);
	ActivitiesManager->Initialize();
	return ActivitiesManager;
}

APOITestActor::APOITestActor()
{
	Sensor = CreateDefaultSubobject<UBoxComponent>(TEXT("SensorBox"));
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

ACheatingControllerTestGameMode::ACheatingControllerTestGameMode()
{
	PlayerControllerClass = ACheatingTestController::StaticClass();
}

APlayerStateControllerTestGameMode::APlayerStateControllerTestGameMode()
{
	PlayerStateClass = ACorvainPlayerState::StaticClass();
}
