#pragma once

// A game world the social benchmarks measure in: reached through its game instance's world
// context, as the game reaches it, with a game state whose match is in progress. It makes an
// engine only when none is there, and takes down what it made.
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/GameMode.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

struct FSocialBenchmarkWorld
{
	explicit FSocialBenchmarkWorld(const TCHAR* WorldName)
	{
		ProcessNewlyLoadedUObjects();
		if (GEngine == nullptr)
		{
			OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
			OwnEngine->AddToRoot();
			GEngine = OwnEngine;
		}
		Instance = NewObject<UGameInstance>(GetTransientPackage());
		Instance->AddToRoot();
		Instance->InitializeStandalone();
		World = UWorld::CreateWorld(EWorldType::Game, false, WorldName);
		World->SetGameInstance(Instance);
		Instance->GetWorldContext()->SetCurrentWorld(World);
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		GameState = World->SpawnActor<ACorvainGameState>();
		World->SetGameState(GameState);
		GameState->SetMatchState(MatchState::InProgress);
	}

	~FSocialBenchmarkWorld()
	{
		World->DestroyWorld(false);
		Instance->RemoveFromRoot();
		if (OwnEngine != nullptr)
		{
			GEngine = nullptr;
			OwnEngine->RemoveFromRoot();
		}
		CollectGarbage(RF_NoFlags);
	}

	FSocialBenchmarkWorld(const FSocialBenchmarkWorld&) = delete;
	FSocialBenchmarkWorld& operator=(const FSocialBenchmarkWorld&) = delete;

	UEngine* OwnEngine = nullptr;
	UGameInstance* Instance = nullptr;
	UWorld* World = nullptr;
	ACorvainGameState* GameState = nullptr;
};
