#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "GhostBenchmarkScene.h"
#include "GhostManagerBenchmarkTypes.h"
#include "Math/RandomStream.h"
#include "Math/TranslationMatrix.h"

#include <benchmark/benchmark.h>

/*
 * The ghost manager's heavy moments. A capture: a full ten-second buffer at 60 frames a second
 * (100 bones, a walk of 2,000 units ending on the floor) thinned, then trimmed to the seconds
 * before the death with its placement traces and the serialisations. The search for the next
 * ghost room: the cache culled (100 corpses with bytes, 299 more in one room) and the potential
 * rooms of a generated map of 60 rooms around the player's, with ten earlier ghosts.
 */
namespace
{
FSocialGhostReplay MakeFullBuffer()
{
	FSocialGhostReplay Replay;
	Replay.Version = FSocialGhostReplay::CurrentVersion;
	for (int32 Frame = 0; Frame < 600; ++Frame)
	{
		FSocialGhostReplaySnapshot& Snapshot = Replay.Snapshots.AddDefaulted_GetRef();
		Snapshot.Timestamp = Frame / 60.0;
		const bool bDead = Frame >= 570;
		Snapshot.RootTransform.SetTranslation(FVector(2000.f * FMath::Min(Frame, 570) / 570.f, 0.f, 0.f));
		Snapshot.Flags = bDead ? FSocialGhostReplaySnapshot::FlagDead | FSocialGhostReplaySnapshot::FlagFloorBelowHead : FSocialGhostReplaySnapshot::FlagOnMovementBase;
		for (int32 Bone = 0; Bone < 100; ++Bone)
		{
			// A walk's swing: each bone turns back and forth at its own pace.
			const float Swing = bDead ? 0.f : 0.4f * FMath::Sin(Frame * 0.2f + Bone);
			Snapshot.BoneTransforms.Add(FTransform(FQuat(FVector(1.f, 0.f, 0.f), Swing), FVector(0.f, 0.f, 10.f + Bone * 0.1f)));
		}
	}
	return Replay;
}

void BM_CaptureFullBuffer(benchmark::State& State)
{
	FGhostScene Scene(TEXT("GhostCaptureBenchmark"));
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	const FTransform Ground(FVector(0.f, 0.f, -50.f));
	ABenchmarkFloor* Floor = Scene.World->SpawnActor<ABenchmarkFloor>(ABenchmarkFloor::StaticClass(), Ground, Params);
	Floor->Box->InitBoxExtent(FVector(5000.f, 5000.f, 50.f));
	Floor->FinishSpawning(Ground);
	const FSocialGhostReplay Buffer = MakeFullBuffer();
	int32 Kept = 0;
	for (auto _ : State)
	{
		FSocialGhostReplay Copy = Buffer;
		Copy.Thin(10.f, 30.f);
		if (!Scene.Ghosts->TrimReplay(Copy, FTransform::Identity))
		{
			State.SkipWithError("the buffer gave no ghost");
			break;
		}
		Kept = Copy.Snapshots.Num();
		benchmark::DoNotOptimize(Copy.GetSerializedData().Num());
	}
	State.counters["snapshots_uploaded"] = Kept;
}
BENCHMARK(BM_CaptureFullBuffer)->Unit(benchmark::kMillisecond);

void BM_PotentialRooms(benchmark::State& State)
{
	// A generated map: the shelter's boot mode.
	FGhostScene Scene(TEXT("Shelter_GhostRoomsBenchmark"));
	ACorvainGameState* GameState = Scene.World->GetGameState<ACorvainGameState>();
	if (GameState == nullptr || !GameState->IsGeneratedMap())
	{
		State.SkipWithError("the benchmark world is not a generated map");
		return;
	}
	BuildStarMap(Scene, 60);
	URadudRoomActivationManager::Get(Scene.World)->SetLocalPlayerRoom(Scene.World, 0);
	Scene.World->SpawnActor<ASpawnerSphereActor>()->Category = USocialGhostManager::NAME_AvengeSpawnerCategory;
	Scene.Ghosts->CacheLevelsWithValidSpawners();
	Scene.Ghosts->TrendingDirection = FVector(1.f, 0.f, 0.f);
	for (int32 Ghost = 0; Ghost < 10; ++Ghost)
	{
		Scene.Ghosts->GhostSpawnLocations.Add(FVector(1e7f + Ghost, 0.f, 0.f));
		Scene.Ghosts->SpawnedGhostRoomIndices.Add(100 + Ghost);
		Scene.Ghosts->VisitedRoomIndices.Add(200 + Ghost);
	}
	FSocialCorpseDataCache& Cache = Scene.Social->GetPlayerState().RemoteCorpseCache;
	const double Now = Scene.Social->GetTimestamp();
	for (int32 Index = 0; Index < 399; ++Index)
	{
		FSocialCorpse Corpse;
		Corpse.Id = FString::Printf(TEXT("corpse%d"), Index);
		Corpse.GhostAvailable = true;
		Corpse.GhostRetrieved = Index < 100;
		Corpse.RetrievedTimestamp = Now + Index;
		Cache.Rooms.FindOrAdd(Index < 100 ? Index % 20 : 77).Corpses.Add(Corpse);
	}
	int32 Offered = 0;
	for (auto _ : State)
	{
		Cache.CullCorpses(Now - 10800.0, 100);
		Offered = Scene.Ghosts->GetPotentialRooms(false).Num();
		benchmark::DoNotOptimize(Offered);
	}
	State.counters["rooms_offered"] = Offered;
	State.counters["rooms_refused"] = Scene.Ghosts->RoomRejectionReasons.Num();
}
BENCHMARK(BM_PotentialRooms)->Unit(benchmark::kMicrosecond);
}
