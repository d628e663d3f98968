/*
 * Boots a playable world inside the test process and takes it down again. StartWorld fills the
 * fixture's pointers in order of dependency (engine, game instance, world, host) and Step then
 * drives the world. TearDown checks those it has to release for null, so it also copes with a
 * start that stopped halfway.
 */
#include "World/GameWorldTest.h"

#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

UClass* FGameWorldTest::GameInstanceClass() const
{
	return UGameInstance::StaticClass();
}

UClass* FGameWorldTest::GameModeClass() const
{
	return AGameModeBase::StaticClass();
}

void FGameWorldTest::StartWorld()
{
	if (GEngine == nullptr)
	{
		// Rooted because the garbage collector does not see the fixture's raw pointers.
		OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
		OwnEngine->AddToRoot();
		GEngine = OwnEngine;
	}
	GameInstance = NewObject<UGameInstance>(GetTransientPackage(), GameInstanceClass());
	GameInstance->AddToRoot();
	GameInstance->Init();
	FString Error;
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, false);
	// With the default classes this reads GameWorldTest?game=/Script/Engine.GameModeBase.
	const FURL URL(nullptr, *(FString(MapName()) + TEXT("?game=") + GameModeClass()->GetPathName()), TRAVEL_Absolute);
	World = UWorld::CreateWorld(EWorldType::Game, false, FName(MapName()));
	World->SetGameInstance(GameInstance);
	World->SetGameMode(URL);
	World->InitializeActorsForPlay(URL);
	Host = Player->SpawnPlayActor(URL.ToString(true), Error, World);
	// A failure returns from StartWorld alone, before play begins; TearDown still runs.
	ASSERT_NE(Host, nullptr) << *Error;
	World->BeginPlay();
	Step();
}

void FGameWorldTest::TearDown()
{
	if (World != nullptr)
	{
		World->DestroyWorld(false);
		World = nullptr;
	}
	if (GameInstance != nullptr)
	{
		GameInstance->RemoveFromRoot();
		GameInstance = nullptr;
	}
	if (OwnEngine != nullptr)
	{
		// Clears the global only while it still points at this fixture's engine.
		GEngine = GEngine == OwnEngine ? nullptr : GEngine;
		OwnEngine->RemoveFromRoot();
		OwnEngine = nullptr;
	}
	Host = nullptr;
	CollectGarbage(RF_NoFlags);
}

void FGameWorldTest::Step(int32 Frames, float Delta)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, Delta);
		++GFrameNumber;
	}
}
