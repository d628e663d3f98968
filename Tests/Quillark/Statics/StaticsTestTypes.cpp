/*
 * Sets up the helper objects the statics tests run on: the classes a match is made of, a bare game
 * instance, and actors built with the components a test looks at. The room object binds its own
 * counters to its data component's events while it is constructed, and its persistent subclass
 * adds one more component to that.
 */
#include "StaticsTestTypes.h"

#include "Game/Components/HUDDetailsComponent.h"

#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Components/SceneComponent.h"

AStaticsTestGameMode::AStaticsTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

void UStaticsTestGameInstance::Init()
{
	// Names the engine's class instead of Super, so the Init of UCorvainGameInstance is skipped.
	// The save game is then made here, because the tests read it straight from the instance.
	UGameInstance::Init();
	SaveGame = NewObject<UCorvainSaveGame>(this);
}

UStaticsTestSocialManager* UStaticsTestGameInstance::UseSocialManager()
{
	UStaticsTestSocialManager* Manager = NewObject<UStaticsTestSocialManager>(this);
	SocialManager = Manager;
	return Manager;
}

ARoomObjectTestActor::ARoomObjectTestActor()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	Data = CreateDefaultSubobject<ULevelGenRoomObjectDataComponent>(TEXT("Data"));
	Data->OnDataUpdated.AddDynamic(this, &ARoomObjectTestActor::OnDataUpdated);
	Data->OnDataInitialized.AddDynamic(this, &ARoomObjectTestActor::OnDataInitialized);
}

APersistentRoomObjectTestActor::APersistentRoomObjectTestActor()
{
	Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
}

AStaticsTestDetailedCollectible::AStaticsTestDetailedCollectible()
{
	CreateDefaultSubobject<UHUDDetailsComponent>(TEXT("HUDDetails"))->Details.Title = FText::FromString(TEXT("Lantern"));
}

AStaticsTestNamedCollectible::AStaticsTestNamedCollectible()
{
	DisplayName = FText::FromString(TEXT("Pebble"));
}
