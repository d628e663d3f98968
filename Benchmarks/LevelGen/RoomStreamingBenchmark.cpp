// Room streaming by counts: 60 rooms of one map, each a main level and two sublevels of 10
// collision boxes, streamed with no simulated load frames.
// - BM_RoomCycle: the count changes and the reactions they start (level loading left out of the
//   timing): every room up (active, then visible) and down again; the figure is per room step.
// - BM_RoomIdleFrame: one world frame with all 60 rooms shown and idle.
// - BM_RoomAllShown/N: from the first count on N rooms to every one of them shown, level loading
//   included, with the frames it took.
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "HAL/FileManager.h"
#include "Math/TranslationMatrix.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace
{
	constexpr int32 NumStreamedRooms = 60;
	constexpr int32 BoxesPerRoomLevel = 10;
	constexpr float StreamingFrameSeconds = 1.f / 60.f;

	FRoomLevelStreamInfo BenchLevel(const TCHAR* Name)
	{
		FRoomLevelStreamInfo Info;
		Info.StreamName = FString(TEXT("/Game/Maps/Rooms/")) + Name;
		Info.BaseFileName = Name;
		Info.LongPackageName = Info.StreamName;
		return Info;
	}

	struct FStreamingLevel
	{
		UWorld* World = nullptr;
		TArray<ALevelGenRoomStreamingActor*> Rooms;

		FStreamingLevel()
		{
			ProcessNewlyLoadedUObjects();
			WriteMaps();
			GLevelStreamingSimulatedLoadFrames = 0;
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("RoomStreamingBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ULevelGenMap* Map = NewObject<ULevelGenMap>(GetTransientPackage());
			Map->AddToRoot();
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map);
			Info->RoomName = TEXT("Bench");
			Info->StreamInfo = BenchLevel(TEXT("Bench_Main"));
			Info->SubLevelInfos = {BenchLevel(TEXT("Bench_Dressing")), BenchLevel(TEXT("Bench_Props"))};
			AActor* Owner = World->SpawnActor<AActor>();
			ALevelGenNetworkActor* Network = World->SpawnActor<ALevelGenNetworkActor>();
			for (int32 Index = 0; Index < NumStreamedRooms; ++Index)
			{
				FLevelGenMapRoomInstance& Instance = Map->Rooms.AddDefaulted_GetRef();
				Instance.Room = Info;
				Instance.RoomTrn = FTranslationMatrix(FVector(2000.f * Index, 0.f, 0.f));
			}
			for (int32 Index = 0; Index < NumStreamedRooms; ++Index)
			{
				Rooms.Add(ALevelGenRoomStreamingActor::Spawn(Owner, FTransform(Map->Rooms[Index].RoomTrn), Map, nullptr, Index, 0, false, false, false, Network));
			}
		}

		static void WriteMaps()
		{
			const FString ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("RoomStreamingBenchmark"), FString::FromInt(::getpid()));
			for (const TCHAR* Name : {TEXT("Bench_Main"), TEXT("Bench_Dressing"), TEXT("Bench_Props")})
			{
				FString Text;
				for (int32 Box = 0; Box < BoxesPerRoomLevel; ++Box)
				{
					Text += FString::Printf(TEXT("[Box B%d]\nLocation=(X=%d,Y=0,Z=0)\nExtent=(X=40,Y=40,Z=40)\n"), Box, Box * 100);
				}
				const FString File = FPaths::Combine(ContentDir, TEXT("Rooms"), FString(Name) + TEXT(".ini"));
				IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
				FFileHelper::SaveStringToFile(Text, *File);
			}
			FPaths::SetProjectContentDir(ContentDir + TEXT("/"));
		}

		void Frame() { World->Tick(LEVELTICK_All, StreamingFrameSeconds); }

		// Frames until every room of the first Count is in State and idle; -1 past the limit.
		int32 FramesUntil(int32 Count, ERoomState State)
		{
			for (int32 Frames = 0; Frames < 100; ++Frames)
			{
				bool bAll = true;
				for (int32 Index = 0; Index < Count && bAll; ++Index)
				{
					bAll = Rooms[Index]->GetRoomState() == State && !Rooms[Index]->IsBusy();
				}
				if (bAll)
				{
					return Frames;
				}
				Frame();
			}
			return -1;
		}
	};

	FStreamingLevel& GetStreamingLevel()
	{
		static FStreamingLevel Level;
		return Level;
	}

	void BM_RoomCycle(benchmark::State& State)
	{
		FStreamingLevel& Level = GetStreamingLevel();
		const UObject* Holder = Level.World;
		for (auto _ : State)
		{
			// Up: each room's active count, then its visible count, each reacting at once.
			for (ALevelGenRoomStreamingActor* Room : Level.Rooms)
			{
				Room->ModifyActiveCount(Holder, true, TEXT("Bench"));
			}
			State.PauseTiming();
			Level.FramesUntil(NumStreamedRooms, ERoomState::Visible);
			State.ResumeTiming();
			for (ALevelGenRoomStreamingActor* Room : Level.Rooms)
			{
				Room->ModifyActiveCount(Holder, false, TEXT("Bench"));
			}
			State.PauseTiming();
			Level.FramesUntil(NumStreamedRooms, ERoomState::Unloaded);
			State.ResumeTiming();
		}
		// Four count changes per room and cycle.
		State.SetItemsProcessed(State.iterations() * NumStreamedRooms * 4);
	}
	BENCHMARK(BM_RoomCycle)->Unit(benchmark::kMicrosecond);

	void BM_RoomIdleFrame(benchmark::State& State)
	{
		FStreamingLevel& Level = GetStreamingLevel();
		for (ALevelGenRoomStreamingActor* Room : Level.Rooms)
		{
			Room->ModifyActiveCount(Level.World, true, TEXT("Bench"));
		}
		if (Level.FramesUntil(NumStreamedRooms, ERoomState::Visible) < 0)
		{
			State.SkipWithError("the rooms never showed");
			return;
		}
		for (auto _ : State)
		{
			Level.Frame();
		}
		for (ALevelGenRoomStreamingActor* Room : Level.Rooms)
		{
			Room->ModifyActiveCount(Level.World, false, TEXT("Bench"));
		}
		Level.FramesUntil(NumStreamedRooms, ERoomState::Unloaded);
	}
	BENCHMARK(BM_RoomIdleFrame)->Unit(benchmark::kMicrosecond);

	void BM_RoomAllShown(benchmark::State& State)
	{
		FStreamingLevel& Level = GetStreamingLevel();
		const int32 Count = static_cast<int32>(State.range(0));
		int64 Frames = 0;
		for (auto _ : State)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Level.Rooms[Index]->ModifyActiveCount(Level.World, true, TEXT("Bench"));
			}
			Frames += Level.FramesUntil(Count, ERoomState::Visible);
			State.PauseTiming();
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Level.Rooms[Index]->ModifyActiveCount(Level.World, false, TEXT("Bench"));
			}
			Level.FramesUntil(Count, ERoomState::Unloaded);
			State.ResumeTiming();
		}
		State.counters["frames"] = benchmark::Counter(static_cast<double>(Frames), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_RoomAllShown)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);
}
