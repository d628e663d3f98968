// The test biome's run as the host plays it, headless on one core: the whole engine with the
// game's modules and config, the Shelter_TestBiome map from its layout cache (seed 7), room
// streaming, the master and room overseers, the run referee and the player's auto-pilot walking
// and fighting, one host frame at a time (the game thread's posted work, then the engine's tick).
//  - BM_RunFrame: the frames of the run from the first room activation that spawns enemies
//    (its hall's five enemies, the auto-pilot shooting, the bullets, the neighbouring rooms
//    shown and inactive; the second hall's five join the fight, the run's busiest stretch)
//    for 2,400 frames; target under 2 ms. The HUD is on, as a player's screen has it: each
//    frame ends with its layout and its picture (the HUD widgets laid out and painted into a
//    draw list, the work of a HUD shot without its file), the audio manager plays, the player's
//    meta-modifiers (adrenaline's rewards, the enemies' adrenaline) and the minimap's pass run.
//    "hud_ms" is the mean of the HUD's layout and picture, "hud_share" its part of the frame
//    (target at most 15 %), "hud_widgets" and "hud_elements" what the last timed picture held,
//    "shot_file_ms" the SVG file a HUD shot writes of it (once, untimed: a run writes one a
//    combat room). A player alone: the co-op pair in
//    process with the thirty enemies of a full room is BM_RunCoopFrame's scene
//    (RunCoopFrameBenchmark.cpp). The 2 ms holds for frames run back to back, as a benchmark
//    runs them: caches stay warm from one frame to the next.
//  - BM_RunFramePaced: the same frames at a player's pace, each started 1/60 s after the one
//    before (the wait is not timed): a frame then starts with caches the sleep let go cold, as
//    on a player's machine. Target under 2 ms as well.
//  - Its counters: "worst_activation_ms", the longest frame in which a room's overseer spawned
//    (the spawn pass), and "worst_streaming_ms", the longest frame in which a room's level was
//    shown, over the whole run from boot (target under 8 ms each; "worst_streaming_frame" says
//    which frame, the first ones being the level's boot), "worst_navigation_ms", the longest
//    frame in which the navigation mesh's rebuilt tiles went in (the rooms' tiles start one a
//    frame, are built on the task pool and go in once built, at the earliest a fixed number of
//    frames after their start, as the game runs when its frames are paced by the wall clock: no
//    frame waits for a build; "worst_navigation_frame" says which), and "enemies", the live
//    enemies at the end. Target under 2 ms on two cores.
#include "RunBenchmarkProject.h"

#include "Async/GameThreadTasks.h"
#include "CoreMinimal.h"
#include "Engine/GameEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/UnrealClient.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Debug/RunReferee.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/PlayerCharacter.h"
#include "CorvainGameState.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "NavMesh/RecastNavMesh.h"
#include "Misc/App.h"
#include "Misc/Paths.h"
#include "Rendering/DrawElements.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;
	constexpr int32 TimedFrames = 2400;
	constexpr int32 MaxBootFrames = 7200;

	class FRunScene
	{
	public:
		FRunScene()
		{
			LoadRunBenchmarkProject(TEXT("RunBenchmarkSaved"));
			TileHandOver = IConsoleManager::Get().FindConsoleVariable(TEXT("n.NavTileHandOverOnDueFrame"));
			if (TileHandOver != nullptr)
			{
				TileHandOverBefore = TileHandOver->GetString();
				TileHandOver->Set(TEXT("0"));
			}
			APlayerCharacter::SetAutoPilotEnabled(true);
			Engine = NewObject<UGameEngine>(GetTransientPackage(), UGameEngine::StaticClass(), TEXT("GameEngine"));
			Engine->AddToRoot();
			GEngine = Engine;
			Engine->Init();
			Engine->Start();
			// Up to the first room activation that spawns: what comes before is the level's boot.
			while (Frame < MaxBootFrames && SpawnedEnemies() == 0)
			{
				MeasuredFrame();
			}
		}

		~FRunScene()
		{
			Engine->PreExit();
			for (int32 Round = 0; Round < 16 && FGameThreadTasks::NumPending() > 0; ++Round)
			{
				FGameThreadTasks::Pump();
			}
			GEngine = nullptr;
			Engine->RemoveFromRoot();
			APlayerCharacter::SetAutoPilotEnabled(false);
			if (TileHandOver != nullptr)
			{
				TileHandOver->Set(*TileHandOverBefore);
			}
		}

		// One host frame, timed here as a whole and told whether it spawned or showed a room.
		double MeasuredFrame()
		{
			const int32 SpawnedBefore = SpawnedEnemies();
			const int32 ShownBefore = ShownRooms();
			const int32 TileBuildsBefore = PendingTileBuilds();
			const double Start = FPlatformTime::Seconds();
			++Frame;
			FApp::SetDeltaTime(FrameSeconds);
			FApp::SetCurrentTime(Frame * double(FrameSeconds));
			FGameThreadTasks::Pump();
			Engine->Tick(FrameSeconds);
			const double HUDStart = FPlatformTime::Seconds();
			DrawHUD();
			LastHUDSeconds = FPlatformTime::Seconds() - HUDStart;
			++GFrameCounter;
			++GFrameNumber;
			const double Seconds = FPlatformTime::Seconds() - Start;
			if (SpawnedEnemies() > SpawnedBefore)
			{
				WorstActivation = FMath::Max(WorstActivation, Seconds);
			}
			if (PendingTileBuilds() < TileBuildsBefore && Seconds > WorstNavigation)
			{
				WorstNavigation = Seconds;
				WorstNavigationFrame = Frame;
			}
			if (ShownRooms() > ShownBefore && Seconds > WorstStreaming)
			{
				WorstStreaming = Seconds;
				WorstStreamingFrame = Frame;
			}
			return Seconds;
		}

		// The timed frames' HUD: its layout and picture against the whole frame.
		void Count(double FrameSecondsTaken)
		{
			TimedSeconds += FrameSecondsTaken;
			TimedHUDSeconds += LastHUDSeconds;
			++CountedFrames;
		}

		void Report(benchmark::State& State)
		{
			State.counters["hud_ms"] = CountedFrames > 0 ? TimedHUDSeconds * 1000.0 / CountedFrames : 0.0;
			State.counters["hud_share"] = TimedSeconds > 0.0 ? TimedHUDSeconds / TimedSeconds : 0.0;
			// What the last picture held: the HUD is there to be drawn.
			State.counters["hud_widgets"] = Elements.GetNumWidgets();
			State.counters["hud_elements"] = Elements.GetElements().Num();
			// The file a HUD shot adds, written once from that picture: a run takes one a combat
			// room, not one a frame.
			if (const UGameViewportClient* Viewport = Engine->GameViewport)
			{
				const double DrawStart = FPlatformTime::Seconds();
				const FString Picture = FScreenshotRequest::MakePicture(Elements, Viewport->GetViewportSizeXY(), Viewport->GetViewportSizeXY());
				State.counters["shot_svg_ms"] = (FPlatformTime::Seconds() - DrawStart) * 1000.0;
				FString Error;
				const double WriteStart = FPlatformTime::Seconds();
				FScreenshotRequest::SavePicture(FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("HUD_bench.svg")), Elements, Viewport->GetViewportSizeXY(), Error);
				State.counters["shot_file_ms"] = (FPlatformTime::Seconds() - WriteStart) * 1000.0;
				State.counters["shot_svg_bytes"] = Picture.Len();
			}
			// The rest of the run, so both worst frames cover all of it.
			const ARunReferee* Referee = FindReferee();
			for (int32 Extra = 0; Extra < MaxBootFrames && Referee != nullptr && !Referee->HasRunEnded(); ++Extra)
			{
				MeasuredFrame();
			}
			State.counters["worst_activation_ms"] = WorstActivation * 1000.0;
			State.counters["worst_streaming_ms"] = WorstStreaming * 1000.0;
			State.counters["worst_streaming_frame"] = WorstStreamingFrame;
			State.counters["worst_navigation_ms"] = WorstNavigation * 1000.0;
			State.counters["worst_navigation_frame"] = WorstNavigationFrame;
			const AEnemyManager* Enemies = AEnemyManager::Get(World());
			State.counters["enemies"] = Enemies != nullptr ? static_cast<double>(Enemies->GetEnemies().Num()) : 0.0;
			State.counters["run_ended"] = Referee != nullptr && Referee->HasRunEnded() ? 1.0 : 0.0;
		}

	private:
		void DrawHUD()
		{
			if (UGameViewportClient* Viewport = Engine->GameViewport)
			{
				Viewport->LayoutWidgets();
				Elements.Reset();
				Elements.ResetCounts();
				Viewport->PaintWidgets(Elements);
			}
		}

		UWorld* World() const { return Engine->GetGameInstance() != nullptr ? Engine->GetGameInstance()->GetWorld() : nullptr; }

		ARunReferee* FindReferee() const
		{
			UWorld* Current = World();
			TActorIterator<ARunReferee> It(Current);
			return Current != nullptr && It ? *It : nullptr;
		}

		int32 SpawnedEnemies() const
		{
			const ARunReferee* Referee = FindReferee();
			int32 Count = 0;
			for (const ARunReferee::FRoomRecord& Room : Referee != nullptr ? Referee->GetRooms() : TArray<ARunReferee::FRoomRecord>())
			{
				Count += Room.Spawned.Num();
			}
			return Count;
		}

		// Tile builds the navigation mesh has not put in place yet.
		int32 PendingTileBuilds() const
		{
			UWorld* Current = World();
			TActorIterator<ARecastNavMesh> It(Current);
			return Current != nullptr && It ? It->GetNumRemaningBuildTasks() : 0;
		}

		int32 ShownRooms() const
		{
			const ACorvainGameState* GameState = World() != nullptr ? World()->GetGameState<ACorvainGameState>() : nullptr;
			const ULevelGenMapIngame* Map = GameState != nullptr ? GameState->GeneratedMap : nullptr;
			int32 Count = 0;
			for (const ALevelGenRoomStreamingActor* Room : Map != nullptr ? Map->RoomLevels : TArray<ALevelGenRoomStreamingActor*>())
			{
				Count += IsValid(Room) && Room->IsShown() ? 1 : 0;
			}
			return Count;
		}

		UGameEngine* Engine = nullptr;
		// Kept from frame to frame, as a renderer keeps its draw list.
		FSlateWindowElementList Elements;
		double LastHUDSeconds = 0.0;
		double TimedSeconds = 0.0;
		double TimedHUDSeconds = 0.0;
		int32 CountedFrames = 0;
		IConsoleVariable* TileHandOver = nullptr;
		FString TileHandOverBefore;
		int32 Frame = 0;
		double WorstActivation = 0.0;
		double WorstStreaming = 0.0;
		int32 WorstStreamingFrame = 0;
		double WorstNavigation = 0.0;
		int32 WorstNavigationFrame = 0;
	};
}

static void BM_RunFrame(benchmark::State& State)
{
	FRunScene Scene;
	for (auto _ : State)
	{
		Scene.Count(Scene.MeasuredFrame());
	}
	// After the timed loop: the rest of the run, for the worst frames, is not timed.
	Scene.Report(State);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond)->Iterations(TimedFrames);

static void BM_RunFramePaced(benchmark::State& State)
{
	FRunScene Scene;
	double NextStart = FPlatformTime::Seconds();
	for (auto _ : State)
	{
		State.PauseTiming();
		NextStart += FrameSeconds;
		const double Wait = NextStart - FPlatformTime::Seconds();
		if (Wait > 0.0)
		{
			FPlatformProcess::Sleep(static_cast<float>(Wait));
		}
		State.ResumeTiming();
		Scene.Count(Scene.MeasuredFrame());
	}
	Scene.Report(State);
}
BENCHMARK(BM_RunFramePaced)->Unit(benchmark::kMillisecond)->Iterations(TimedFrames);
