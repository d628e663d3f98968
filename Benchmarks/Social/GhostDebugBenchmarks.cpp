#include "CoreMinimal.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GhostBenchmarkScene.h"
#include "ImGuiHost.h"

#include <benchmark/benchmark.h>

/*
 * The ghost overlay as a developer watches it: one ImGui frame of the overlay over a generated
 * map of 60 rooms with 100 corpses cached across them, the player in room 0.
 */
namespace
{
void BM_GhostOverlay(benchmark::State& State)
{
	FGhostScene Scene(TEXT("Shelter_GhostOverlayBenchmark"));
	ACorvainGameState* GameState = Scene.World->GetGameState<ACorvainGameState>();
	if (GameState == nullptr || !GameState->IsGeneratedMap())
	{
		State.SkipWithError("the benchmark world is not a generated map");
		return;
	}
	BuildStarMap(Scene, 60);
	UBiomeManager* Biomes = GameState->GetBiomeManager();
	Biomes->SetCurrentBiome(EBiome::AlienForest);
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	URadudRoomActivationManager::Get(Scene.World)->SetLocalPlayerRoom(Scene.World, 0);
	Scene.Ghosts->RegisteredPlayer = Scene.World->SpawnActor<APlayerCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	Scene.Ghosts->bShowOverlay = true;
	FSocialCorpseDataCache& Cache = Scene.Social->GetPlayerState().RemoteCorpseCache;
	for (int32 Index = 0; Index < 100; ++Index)
	{
		FSocialCorpse Corpse;
		Corpse.Id = FString::Printf(TEXT("corpse%d"), Index);
		Corpse.GhostAvailable = true;
		Corpse.GhostReplay.SetNumZeroed(2048);
		Cache.FindOrAddRoomCorpses(Scene.Social->GetRoomId(Index % 60)).Corpses.Add(Corpse);
	}
	FImGuiHost& Host = FImGuiHost::Get();
	int64 Frames = 0;
	for (auto _ : State)
	{
		Host.BeginFrame(1.f / 60.f);
		Scene.Ghosts->DoImguiOverlay();
		Host.EndFrame();
		++Frames;
	}
	State.counters["rooms_refused"] = Scene.Ghosts->RoomRejectionReasons.Num();
	benchmark::DoNotOptimize(Frames);
}
BENCHMARK(BM_GhostOverlay)->Unit(benchmark::kMicrosecond);
}
