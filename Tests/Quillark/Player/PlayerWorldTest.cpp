#include "PlayerWorldTest.h"

#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "PlayerTestTypes.h"
#include "UObject/Package.h"

void FPlayerWorldTest::SetUp()
{
	LoadPlayerTestConfig();
	if (GEngine == nullptr)
	{
		OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
		OwnEngine->AddToRoot();
		GEngine = OwnEngine;
	}
	GameInstance = NewObject<UPlayerTestGameInstance>(GetTransientPackage());
	GameInstance->AddToRoot();
	GameInstance->Init();
	FString Error;
	ULocalPlayer* Player = GameInstance->CreateLocalPlayer(0, Error, false);
	const FURL URL(nullptr, *(FString(TEXT("PlayerTest?game=")) + APlayerTestGameMode::StaticClass()->GetPathName()), TRAVEL_Absolute);
	World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("PlayerTest")));
	World->SetGameInstance(GameInstance);
	World->SetGameMode(URL);
	World->InitializeActorsForPlay(URL);
	Host = Player->SpawnPlayActor(URL.ToString(true), Error, World);
	ASSERT_NE(Host, nullptr) << *Error;
	World->BeginPlay();
	Step();
}

void FPlayerWorldTest::TearDown()
{
	World->DestroyWorld(false);
	GameInstance->RemoveFromRoot();
	if (OwnEngine != nullptr)
	{
		GEngine = GEngine == OwnEngine ? nullptr : GEngine;
		OwnEngine->RemoveFromRoot();
	}
	CollectGarbage(RF_NoFlags);
}

void FPlayerWorldTest::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, 1.f / 60.f);
	}
}

APlayerTestCharacter* FPlayerWorldTest::HostCharacter() const
{
	return Host->GetPawn<APlayerTestCharacter>();
}

APlayerTestCharacter* FPlayerWorldTest::SpawnCharacter(const FVector& Location)
{
	return World->SpawnActor<APlayerTestCharacter>(Location, FRotator::ZeroRotator);
}
