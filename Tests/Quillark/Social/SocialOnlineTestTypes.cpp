/*
 * Sets up a game instance with a save game, a dialog manager and a test social manager, plus
 * collectibles and loot for tests that ask for them. Init creates the social manager that
 * TickOnline then drives, while StartLoot is a separate step that builds its managers from the
 * caller's items and table.
 */
#include "SocialOnlineTestTypes.h"

#include "ZRNSystemDialogManager.h"

#include "CorvainOnlineSessionClient.h"
#include "CorvainSaveGame.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Dom/JsonObject.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "SocialPedestalTestTypes.h"

void USocialTestGameInstance::Init()
{
	// Goes straight to the engine's base, so UCorvainGameInstance's own Init does not run.
	UGameInstance::Init();
	// A save game assigned before Init is kept.
	if (SaveGame == nullptr)
	{
		SaveGame = NewObject<UCorvainSaveGame>(this);
	}
	SystemDialogManager = NewObject<UZRNSystemDialogManager>(this);
	SocialManager = NewObject<USocialTestManager>(this);
	SocialManager->Initialize();
}

void USocialTestGameInstance::StartLoot(TArrayView<UClass* const> Items, const TCHAR* TableJson)
{
	USocialTestCollectibleManager* Collectibles = NewObject<USocialTestCollectibleManager>(this);
	Collectibles->EnsureCollectiblesLoaded();
	for (UClass* Item : Items)
	{
		Collectibles->Register(Item);
	}
	// Assigned with its items registered before the loot manager is created and loads its table.
	CollectibleManager = Collectibles;
	TSharedPtr<FJsonObject> Table;
	FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TableJson), Table);
	LootManager = NewObject<ULootManager>(this);
	LootManager->LoadLootTableFrom(Table);
	LootManager->EnsureInitialized();
	LootManager->InitializePostGameState(GetWorld());
}

void USocialTestGameInstance::TickOnline(float DeltaSeconds)
{
	SocialManager->Tick(DeltaSeconds);
	// A session client of another class is not ticked here.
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
