// The streaming focus of two players walking a 150-room map under the Distance heuristic.
// - BM_StreamerUpdate/Method/Step: one frame's UpdateStreamerPosition for both players (the grid
//   update and the count changes on the rooms their boxes enter and leave; the rooms have no
//   levels, so their reactions stay cheap), by box method (0 centred, 2 frustum-mapped) and the
//   players' step a frame: 10 units (running) or 2000 (a grid cell every frame, the worst case).
//   The figure is per frame for two players; the allocations counter counts every allocation of
//   the timed frames after a warm-up walk.
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerState.h"
#include "HAL/IConsoleManager.h"
#include "SpatialGrid.h"
#include "AllocationCounter.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 StreamerRoomColumns = 15;
	constexpr int32 StreamerRoomRows = 10;
	constexpr float StreamerRoomSpacing = 3000.f;
	constexpr float StreamerFrameSeconds = 1.f / 60.f;

	struct FStreamerLevel
	{
		UWorld* World = nullptr;
		ALevelGenBaseActor* LevelGen = nullptr;
		TArray<ACharacter*> Pawns;

		FStreamerLevel()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("StreamerUpdateBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			// Never finished: it does not boot, the benchmark places its rooms itself.
			LevelGen = World->SpawnActorDeferred<ALevelGenBaseActor>(ALevelGenBaseActor::StaticClass(), FTransform::Identity);
			LevelGen->SpatialGrid = LevelGen->FindComponentByClass<USpatialGrid>();
			// As at every activation: the rooms find it once and keep it.
			World->SpawnActor<ALevelGenNetworkActor>();
			for (int32 Row = 0; Row < StreamerRoomRows; ++Row)
			{
				for (int32 Column = 0; Column < StreamerRoomColumns; ++Column)
				{
					ALevelGenRoomStreamingActor* Room = World->SpawnActor<ALevelGenRoomStreamingActor>();
					Room->RoomIndex = LevelGen->RoomActors.Num();
					const FVector Centre(Column * StreamerRoomSpacing, Row * StreamerRoomSpacing, 0.f);
					Room->SpatialGridObject = LevelGen->SpatialGrid->RegisterGridObject(Room, FSpatialGridCellsChanged(), Centre - FVector(1200.f, 1200.f, 0.f), Centre + FVector(1200.f, 1200.f, 600.f));
					LevelGen->RoomActors.Add(Room);
				}
			}
			for (int32 Player = 0; Player < 2; ++Player)
			{
				APlayerState* State = World->SpawnActor<APlayerState>();
				ACharacter* Pawn = World->SpawnActor<ACharacter>(FVector(0.f, Player * StreamerRoomSpacing * 4.f, 100.f), FRotator::ZeroRotator);
				State->SetPawnPrivate(Pawn);
				Pawns.Add(Pawn);
				LevelGen->OnPlayerRoomChanged(State, 0, -1);
			}
		}

		// Both players run along X and back across the map.
		void Walk(int64 Frame, float Step)
		{
			const float Span = (StreamerRoomColumns - 1) * StreamerRoomSpacing;
			const float Travel = FMath::Fmod(Frame * Step, 2.f * Span);
			const float X = Travel < Span ? Travel : 2.f * Span - Travel;
			for (int32 Player = 0; Player < Pawns.Num(); ++Player)
			{
				Pawns[Player]->SetActorLocation(FVector(X, Player * StreamerRoomSpacing * 4.f, 100.f));
			}
			LevelGen->UpdateStreamerPosition(StreamerFrameSeconds);
		}
	};

	FStreamerLevel& GetStreamerLevel()
	{
		static FStreamerLevel Level;
		return Level;
	}

	void BM_StreamerUpdate(benchmark::State& State)
	{
		IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.LevelGenStreaming_Debug_PlayerRadiusMethod"))->Set(*FString::FromInt((int32)State.range(0)));
		FStreamerLevel& Level = GetStreamerLevel();
		const float Step = (float)State.range(1);
		int64 Frame = 0;
		// One walk there and back first: every cell the walk reaches exists and every list has grown.
		const int64 WarmUpFrames = (int64)(2.f * (StreamerRoomColumns - 1) * StreamerRoomSpacing / Step) + 1;
		for (; Frame < WarmUpFrames; ++Frame)
		{
			Level.Walk(Frame, Step);
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Level.Walk(Frame++, Step);
			Allocations += AllocationCounter::Stop();
		}
		State.counters["allocations"] = static_cast<double>(Allocations);
		State.counters["rooms"] = static_cast<double>(Level.LevelGen->RoomActors.Num());
		IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.LevelGenStreaming_Debug_PlayerRadiusMethod"))->Set(TEXT("0"));
	}
	BENCHMARK(BM_StreamerUpdate)->Args({0, 10})->Args({2, 10})->Args({0, 2000})->Args({2, 2000})->Unit(benchmark::kMicrosecond);
}
