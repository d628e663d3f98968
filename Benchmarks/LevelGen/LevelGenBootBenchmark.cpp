// The end of a level's boot under the Everything heuristic.
// - BM_BootToInitialShown/Rooms: from a finished map of Rooms rooms (each a main level and a
//   dressing of 10 collision boxes, loaded with no simulated load frames) to "initial rooms
//   shown": the room actors made, every room loaded and then shown, the locators (none) spawned.
//   Reported with the frames it took; it should grow linearly with the rooms. Budget: 150
//   rooms at most 3x the time of 60.
#include "Async/GameThreadTasks.h"
#include "Containers/Ticker.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "HAL/FileManager.h"
#include "Math/TranslationMatrix.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "SpatialGrid.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace BootBenchmark
{
	constexpr float FrameSeconds = 1.f / 60.f;

	FRoomLevelStreamInfo Level(const TCHAR* Name)
	{
		FRoomLevelStreamInfo Info;
		Info.StreamName = FString(TEXT("/Game/Maps/Rooms/")) + Name;
		Info.BaseFileName = Name;
		Info.LongPackageName = Info.StreamName;
		return Info;
	}

	struct FBootLevel
	{
		UWorld* World = nullptr;
		ULevelGenRoomInfo* Info = nullptr;

		FBootLevel()
		{
			ProcessNewlyLoadedUObjects();
			const FString ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("BootBenchmark"), FString::FromInt(::getpid()));
			for (const TCHAR* Name : {TEXT("Boot_Main"), TEXT("Boot_Dressing")})
			{
				FString Text;
				for (int32 Box = 0; Box < 10; ++Box)
				{
					Text += FString::Printf(TEXT("[Box B%d]\nLocation=(X=%d,Y=0,Z=0)\nExtent=(X=40,Y=40,Z=40)\n"), Box, Box * 100);
				}
				const FString File = FPaths::Combine(ContentDir, TEXT("Rooms"), FString(Name) + TEXT(".ini"));
				IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
				FFileHelper::SaveStringToFile(Text, *File);
			}
			FPaths::SetProjectContentDir(ContentDir + TEXT("/"));
			GLevelStreamingSimulatedLoadFrames = 0;
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("BootBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Info = NewObject<ULevelGenRoomInfo>(GetTransientPackage());
			Info->AddToRoot();
			Info->RoomName = TEXT("Boot");
			Info->StreamInfo = Level(TEXT("Boot_Main"));
			Info->SubLevelInfos = {Level(TEXT("Boot_Dressing"))};
		}

		void Frame()
		{
			FGameThreadTasks::Pump();
			FTSTicker::GetCoreTicker().Tick(FrameSeconds);
			World->Tick(LEVELTICK_All, FrameSeconds);
			++GFrameCounter;
		}

		// A level-generation actor holding a finished map of Rooms rooms in a row, not yet streamed.
		ALevelGenBaseActor* MakeActor(int32 Rooms)
		{
			ALevelGenBaseActor* Actor = World->SpawnActorDeferred<ALevelGenBaseActor>(ALevelGenBaseActor::StaticClass(), FTransform::Identity);
			Actor->SpatialGrid = Actor->FindComponentByClass<USpatialGrid>();
			Actor->StreamingHeuristic = EStreamingHeuristic::Everything;
			Actor->FinishedMap = NewObject<ULevelGenMapIngame>(Actor);
			Actor->FinishedMap->MapData = NewObject<ULevelGenMap>(Actor->FinishedMap);
			for (int32 Index = 0; Index < Rooms; ++Index)
			{
				Actor->FinishedMap->MapData->AddRoom(Info, FTranslationMatrix(FVector(3000.f * Index, 0.f, 0.f)));
			}
			return Actor;
		}

		void Tidy(ALevelGenBaseActor* Actor)
		{
			for (ALevelGenRoomStreamingActor* Room : Actor->RoomActors)
			{
				Room->Shutdown();
			}
			for (int32 Frames = 0; Frames < 10; ++Frames)
			{
				Frame();
			}
			for (ALevelGenRoomStreamingActor* Room : Actor->RoomActors)
			{
				Room->Destroy();
			}
			Actor->Destroy();
			CollectGarbage(RF_NoFlags);
		}
	};

	void BM_BootToInitialShown(benchmark::State& State)
	{
		static FBootLevel Level;
		const int32 Rooms = (int32)State.range(0);
		int64 Frames = 0;
		for (auto _ : State)
		{
			State.PauseTiming();
			ALevelGenBaseActor* Actor = Level.MakeActor(Rooms);
			State.ResumeTiming();
			Actor->OnGenerationCompleted();
			while (!Actor->IsFinished() && Frames < 100000)
			{
				Level.Frame();
				++Frames;
			}
			State.PauseTiming();
			Level.Tidy(Actor);
			State.ResumeTiming();
		}
		State.counters["frames"] = benchmark::Counter(static_cast<double>(Frames), benchmark::Counter::kAvgIterations);
		State.counters["rooms"] = Rooms;
	}
	BENCHMARK(BM_BootToInitialShown)->Arg(20)->Arg(60)->Arg(150)->Unit(benchmark::kMillisecond)->Iterations(5);
}
