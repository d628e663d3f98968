// The player controller's frame update on a local player possessing its character: alone (/0),
// and while the biome runs with 8 presentable rooms of which the last is still hidden, so that
// every frame walks them all (/1), with counter "allocs" (heap allocations per frame, 0 after
// warm-up): at most 2 µs a frame. The save game's audio settings applied again with nothing
// changed: at most 2 µs, no allocation.
#include "AimWorld.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

#include "AllocationCounter.h"

namespace
{
	constexpr int32 NumPresentableRooms = 8;

	void RunBiomeWaitingForItsLastRoom(PlayerBenchmark::FAimWorld& Scene)
	{
		ACorvainGameState* GameState = Scene.World->SpawnActor<ACorvainGameState>();
		Scene.World->SetGameState(GameState);
		UBiomeConfig* Config = NewObject<UBiomeConfig>(Scene.World);
		for (int32 Index = 0; Index < NumPresentableRooms; ++Index)
		{
			const FString Name = FString::Printf(TEXT("Hall%d"), Index);
			Config->PresentableRoomNames.Add(Name);
			FActorSpawnParameters Params;
			Params.Name = FName(*(TEXT("Room") + Name));
			ALevelGenRoomStreamingActor* Room = Scene.World->SpawnActor<ALevelGenRoomStreamingActor>(FVector::ZeroVector, FRotator::ZeroRotator, Params);
			Room->SetRoomStateForTesting(Index + 1 < NumPresentableRooms ? ERoomState::Visible : ERoomState::Hidden);
		}
		GameState->GetBiomeManager()->EnterBiome(EBiome::Swamp, Config, nullptr);
		Scene.Controller->OnBiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
	}

	void BM_PlayerControllerFrame(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		if (State.range(0) != 0)
		{
			RunBiomeWaitingForItsLastRoom(Scene);
			if (Scene.Controller->PresentableBiomeRooms.Num() != NumPresentableRooms)
			{
				State.SkipWithError("the biome's rooms were not found");
				return;
			}
		}
		for (int32 Warm = 0; Warm < 10; ++Warm)
		{
			Scene.Controller->Tick(PlayerBenchmark::FrameDelta);
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Scene.Controller->Tick(PlayerBenchmark::FrameDelta);
			Allocations += AllocationCounter::Stop();
		}
		PlayerBenchmark::ReportAllocations(State, Allocations);
	}
	BENCHMARK(BM_PlayerControllerFrame)->Arg(0)->Arg(1);

	void BM_UpdateAudioSaveGameUnchanged(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		UCorvainSaveGame* SaveGame = NewObject<UCorvainSaveGame>(Scene.World);
		SaveGame->AudioSettingEventNames.DynRangeEventNames = {TEXT("Range_0"), TEXT("Range_1")};
		Scene.Controller->UpdateAudioSaveGame(SaveGame);
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Scene.Controller->UpdateAudioSaveGame(SaveGame);
			Allocations += AllocationCounter::Stop();
		}
		PlayerBenchmark::ReportAllocations(State, Allocations);
	}
	BENCHMARK(BM_UpdateAudioSaveGameUnchanged);
}
