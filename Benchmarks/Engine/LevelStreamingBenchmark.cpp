// 40 instances of a room map (20 actors and 12 collision boxes each) streamed in a bare world
// with zero simulated load frames: a whole cycle (load and show in one update, then hide and
// unload in the next; the collection that frees the levels runs outside the timing), and an
// update of 40 shown levels that asks for nothing.
#include "CoreMinimal.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace
{
	constexpr int32 NumRooms = 40;

	FString RoomMapText()
	{
		FString Text;
		for (int32 Index = 0; Index < 20; ++Index)
		{
			Text += FString::Printf(TEXT("[Actor Prop%d]\nClass=/Script/Engine.Actor\nLocation=(X=%d,Y=%d,Z=0)\n"), Index, (Index % 5) * 100, (Index / 5) * 100);
		}
		for (int32 Index = 0; Index < 12; ++Index)
		{
			Text += FString::Printf(TEXT("[Box Wall%d]\nLocation=(X=%d,Y=%d,Z=50)\nExtent=(X=50,Y=10,Z=50)\n"), Index, (Index % 4) * 150, (Index / 4) * 150);
		}
		return Text;
	}

	// A world with 40 streaming instances of the room, 2000 units apart, over a content folder
	// of its own.
	class FStreamingRooms
	{
	public:
		FStreamingRooms()
		{
			SavedContentDir = FPaths::ProjectContentDir();
			ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("LevelStreamingBenchmark"), FString::FromInt(::getpid()));
			const FString Filename = FPaths::Combine(ContentDir, TEXT("Rooms/BenchRoom.ini"));
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(Filename), true);
			FFileHelper::SaveStringToFile(RoomMapText(), *Filename);
			FPaths::SetProjectContentDir(ContentDir);

			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("LevelStreamingBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			for (int32 Index = 0; Index < NumRooms; ++Index)
			{
				ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(World);
				Level->SetWorldAssetByPackageName(FName(*FString::Printf(TEXT("/Game/Rooms/BenchRoom_LevelInstance_%d"), Index)));
				Level->PackageNameToLoad = FName(TEXT("/Game/Rooms/BenchRoom"));
				Level->LevelTransform = FTransform(FVector(Index * 2000.f, 0.f, 0.f));
				Level->SimulatedLoadFrames = 0;
				World->AddStreamingLevel(Level);
				Levels.Add(Level);
			}
		}

		~FStreamingRooms()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			FPaths::SetProjectContentDir(SavedContentDir);
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		void Request(bool bLoaded, bool bVisible)
		{
			for (ULevelStreaming* Level : Levels)
			{
				Level->SetShouldBeLoaded(bLoaded);
				Level->SetShouldBeVisible(bVisible);
			}
		}

		bool AllVisible() const
		{
			return !Levels.ContainsByPredicate([](const ULevelStreaming* Level) { return !Level->IsLevelVisible(); });
		}

		UWorld* World = nullptr;
		TArray<ULevelStreaming*> Levels;

	private:
		FString SavedContentDir;
		FString ContentDir;
	};

	void BM_StreamRooms40(benchmark::State& State)
	{
		FStreamingRooms Rooms;
		for (auto _ : State)
		{
			Rooms.Request(true, true);
			Rooms.World->UpdateLevelStreaming();
			Rooms.Request(false, false);
			Rooms.World->UpdateLevelStreaming();
			State.PauseTiming();
			CollectGarbage(RF_NoFlags);
			State.ResumeTiming();
		}
		if (Rooms.AllVisible())
		{
			State.SkipWithError("the rooms did not unload");
		}
	}
	BENCHMARK(BM_StreamRooms40)->Unit(benchmark::kMillisecond);

	void BM_StreamRooms40_IdleUpdate(benchmark::State& State)
	{
		FStreamingRooms Rooms;
		Rooms.Request(true, true);
		Rooms.World->UpdateLevelStreaming();
		if (!Rooms.AllVisible())
		{
			State.SkipWithError("the rooms were not shown");
			return;
		}
		for (auto _ : State)
		{
			Rooms.World->UpdateLevelStreaming();
		}
	}
	BENCHMARK(BM_StreamRooms40_IdleUpdate)->Unit(benchmark::kMicrosecond);
}
