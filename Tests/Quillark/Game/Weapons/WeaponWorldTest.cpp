/*
 * Gives each weapon test a playable world of its own and takes it down afterwards. SetUp builds in
 * a fixed order: an engine if there is none, the game instance, its local player, the world, and
 * last the host controller, whose pawn the helpers use. Tests then spawn guns and move time on
 * with Step, since nothing ticks by itself.
 */
#include "WeaponWorldTest.h"

#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/LocalPlayer.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Package.h"
#include "WeaponTestTypes.h"

void FWeaponWorldTest::SetUp()
{
	LoadWeaponTestConfig();
	// An engine that already exists is borrowed. Only one made here goes into OwnEngine, which is
	// how TearDown knows what to release.
	if (GEngine == nullptr)
	{
		OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
		OwnEngine->AddToRoot();
		GEngine = OwnEngine;
	}
	GameInstance = NewObject<UWeaponTestGameInstance>(GetTransientPackage());
	GameInstance->AddToRoot();
	GameInstance->Init();
	FString Error;
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, false);
	const FURL URL(nullptr, *(FString(TEXT("WeaponTest?game=")) + AWeaponTestGameMode::StaticClass()->GetPathName()), TRAVEL_Absolute);
	World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("WeaponTest")));
	World->SetGameInstance(GameInstance);
	World->SetGameMode(URL);
	World->InitializeActorsForPlay(URL);
	// The game mode set up above handles this login, so the spawn has to follow
	// InitializeActorsForPlay.
	Host = Player->SpawnPlayActor(URL.ToString(true), Error, World);
	ASSERT_NE(Host, nullptr) << *Error;
	World->BeginPlay();
	Step();
	ASSERT_NE(HostCharacter(), nullptr);
}

void FWeaponWorldTest::TearDown()
{
	World->DestroyWorld(false);
	GameInstance->RemoveFromRoot();
	if (OwnEngine != nullptr)
	{
		// GEngine is cleared only while it still points to the engine made here, so an engine set
		// by other code stays.
		GEngine = GEngine == OwnEngine ? nullptr : GEngine;
		OwnEngine->RemoveFromRoot();
	}
	CollectGarbage(RF_NoFlags);
}

void FWeaponWorldTest::Step(int32 Frames, float DeltaSeconds)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

APlayerCharacter* FWeaponWorldTest::HostCharacter() const
{
	return Host->GetPawn<APlayerCharacter>();
}

ARecordingGun* FWeaponWorldTest::SpawnGun(AActor* Owner)
{
	FActorSpawnParameters Params;
	Params.Owner = Owner;
	return World->SpawnActor<ARecordingGun>(Params);
}

ARecordingGun* FWeaponWorldTest::SpawnHeldGun()
{
	ARecordingGun* Gun = SpawnGun();
	Gun->OnCollected(HostCharacter());
	return Gun;
}
