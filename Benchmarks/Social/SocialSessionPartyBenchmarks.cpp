// The session and party managers' frames: the session manager with one active session whose
// advertised keys did not change (it builds the record into kept storage and compares six keys),
// at most 10 us and no allocation; the party manager with an active party whose joinability and
// game session did not change, at most 2 us and no allocation. Counter "allocs": heap
// allocations a frame.
#include "AllocationCounter.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialConfig.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
// A game instance with its save game and a world with a game state, so every advertised key is
// written; the social manager reaches the world through the instance.
struct FSessionScene
{
	FSessionScene()
	{
		ProcessNewlyLoadedUObjects();
		if (GEngine == nullptr)
		{
			OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
			OwnEngine->AddToRoot();
			GEngine = OwnEngine;
		}
		Instance = NewObject<UCorvainGameInstance>(GetTransientPackage());
		Instance->AddToRoot();
		Instance->InitializeStandalone();
		Instance->SaveGame = NewObject<UCorvainSaveGame>(Instance);
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("SocialSessionBenchmark"));
		World->SetGameInstance(Instance);
		Instance->GetWorldContext()->SetCurrentWorld(World);
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		World->SetGameState(World->SpawnActor<ACorvainGameState>());
		Manager = NewObject<UCorvainSocialManager>(Instance);
		Manager->AddToRoot();
	}

	~FSessionScene()
	{
		Manager->RemoveFromRoot();
		World->DestroyWorld(false);
		Instance->RemoveFromRoot();
		if (OwnEngine != nullptr)
		{
			GEngine = nullptr;
			OwnEngine->RemoveFromRoot();
		}
		CollectGarbage(RF_NoFlags);
	}

	UEngine* OwnEngine = nullptr;
	UCorvainGameInstance* Instance = nullptr;
	UWorld* World = nullptr;
	UCorvainSocialManager* Manager = nullptr;
};

void BM_SessionManagerTick(benchmark::State& State)
{
	FSessionScene Scene;
	USocialSessionManager* Sessions = NewObject<USocialSessionManager>(Scene.Manager);
	Sessions->Initialize(Scene.Manager);
	Sessions->SetSessionState(USocialSessionManager::NAME_PrimarySession, ESocialSessionState::Active);
	// The first frame stores the record (and asks for one update); the measured ones change nothing.
	Sessions->Tick(1.f / 60.f);
	const int32 Queued = Scene.Manager->GetNumPendingTasks();
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Sessions->Tick(1.f / 60.f);
		Allocations += AllocationCounter::Stop();
	}
	if (Scene.Manager->GetNumPendingTasks() != Queued)
	{
		State.SkipWithError("an unchanged frame sent an update");
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SessionManagerTick)->Unit(benchmark::kMicrosecond);

void BM_PartyManagerTick(benchmark::State& State)
{
	FSessionScene Scene;
	// The Null platform has no party interface: the party is created at once.
	const FName SavedName = USocialConfig::OnlineSubSystemName;
	USocialConfig::OnlineSubSystemName = FName(TEXT("Null"));
	USocialPartyManager* Parties = NewObject<USocialPartyManager>(Scene.Manager);
	Parties->Initialize(Scene.Manager);
	Parties->CreateParty(USocialPartyManager::NAME_PrimaryParty);
	for (int32 Frame = 0; Frame < 4; ++Frame)
	{
		Scene.Manager->Tick(1.f / 60.f);
	}
	if (Parties->GetPartyState(USocialPartyManager::NAME_PrimaryParty) != ESocialPartyState::Active)
	{
		State.SkipWithError("the party is not active");
		USocialConfig::OnlineSubSystemName = SavedName;
		return;
	}
	Parties->Tick(1.f / 60.f);
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Parties->Tick(1.f / 60.f);
		Allocations += AllocationCounter::Stop();
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	USocialConfig::OnlineSubSystemName = SavedName;
}
BENCHMARK(BM_PartyManagerTick)->Unit(benchmark::kMicrosecond);
}
