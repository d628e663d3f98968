/*
 * Times two parts of the ghost manager that sit beside the ghosts themselves: its debug overlay
 * and its intake of replies. Both start from an FGhostScene and fill the social manager's player
 * state by hand, the first with cached corpses and the second with uploaded ids and stored
 * replies. Each publishes a counter next to its time, which shows how much work the timed call
 * found.
 */
#include "CoreMinimal.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialPlayerState.h"
#include "GhostBenchmarkScene.h"
#include "ImGuiHost.h"

#include <benchmark/benchmark.h>

/*
 * The ghost overlay as a developer watches it: one ImGui frame of the overlay over a generated
 * map of 60 rooms with 100 corpses cached across them, the player in room 0. A gathering of
 * replies: 100 new ones taken into a full list of 1,000, each answering one of the player's
 * 1,000 uploaded corpses.
 */
namespace
{
void BM_GhostOverlay(benchmark::State& State)
{
	FGhostScene Scene(TEXT("Shelter_GhostOverlayBenchmark"));
	ACorvainGameState* GameState = Scene.World->GetGameState<ACorvainGameState>();
	// Checked before anything is built on the map. Returning before the state loop is allowed once
	// the run is marked as skipped.
	if (GameState == nullptr || !GameState->IsGeneratedMap())
	{
		State.SkipWithError("the benchmark world is not a generated map");
		return;
	}
	BuildStarMap(Scene, 60);
	UBiomeManager* Biomes = GameState->GetBiomeManager();
	Biomes->SetCurrentBiome(EBiome::AlienForest);
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	// Room 0 is the centre of the star, joined by a door to every other room.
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
		// The index wraps at 60, so rooms 0 to 39 hold two corpses and rooms 40 to 59 hold one;
		// corpse 60 joins corpse 0 in room 0.
		Cache.FindOrAddRoomCorpses(Scene.Social->GetRoomId(Index % 60)).Corpses.Add(Corpse);
	}
	FImGuiHost& Host = FImGuiHost::Get();
	int64 Frames = 0;
	for (auto _ : State)
	{
		// The overlay's ImGui calls need an open frame, so the time includes the host's own work
		// of beginning and ending it.
		Host.BeginFrame(1.f / 60.f);
		Scene.Ghosts->DoImguiOverlay();
		Host.EndFrame();
		++Frames;
	}
	State.counters["rooms_refused"] = Scene.Ghosts->RoomRejectionReasons.Num();
	benchmark::DoNotOptimize(Frames);
}
BENCHMARK(BM_GhostOverlay)->Unit(benchmark::kMicrosecond);

void BM_ReplyGathering(benchmark::State& State)
{
	FGhostScene Scene(TEXT("GhostRepliesBenchmark"));
	FSocialPlayerState& Player = Scene.Social->GetPlayerState();
	for (int32 Id = 0; Id < 1000; ++Id)
	{
		Player.AddUploadedCorpseId(Id);
	}
	TArray<FSocialCorpseReplyData> Stored;
	for (int32 Id = 0; Id < 1000; ++Id)
	{
		FSocialCorpseReplyData& Reply = Stored.AddDefaulted_GetRef();
		// Ids from 10000 up match neither the uploaded corpses (0 to 999) nor the listed replies,
		// so the full list holds no duplicate of a new reply.
		Reply.CorpseID = Id + 10000;
		Reply.LastModifiedAccountId = FString::Printf(TEXT("account-%d"), Id);
	}
	TArray<FSocialCorpseReplyData> Listed;
	for (int32 Id = 0; Id < 100; ++Id)
	{
		FSocialCorpseReplyData& Reply = Listed.AddDefaulted_GetRef();
		// Steps of seven spread the answered corpses from 0 to 693, all within the uploaded ids.
		Reply.CorpseID = Id * 7;
		Reply.ReplyType = ECorpseReplyType::Avenge;
		Reply.Slot = static_cast<uint8>(Id);
		Reply.LastModifiedAccountId = FString::Printf(TEXT("sender-%d"), Id);
		Reply.MessageId = FString::Printf(TEXT("message-%d"), Id);
	}
	int32 Taken = 0;
	TArray<FString> Settled;
	for (auto _ : State)
	{
		State.PauseTiming();
		// Puts the list back to the 1,000 old replies, as otherwise the second pass would meet the
		// replies taken by the first. The copy is not timed, and Reset keeps the memory of Settled
		// for the next pass.
		Player.CorpseReplyList = Stored;
		Settled.Reset();
		State.ResumeTiming();
		Taken = Scene.Ghosts->StoreListedReplies(Listed, Settled);
		benchmark::DoNotOptimize(Taken);
	}
	State.counters["stored"] = Taken;
}
BENCHMARK(BM_ReplyGathering)->Unit(benchmark::kMicrosecond);
}
