// The audio manager's per-frame costs, with counter "allocs" (heap allocations per iteration, 0
// after warm-up):
//  - one manager tick with two tracked players and four music stacks of 10 requests each, the
//    perspective and game flow unchanged: at most 10 µs, 0 allocations;
//  - a damage-shape sound starting on one emitter while 199 others of its type play (the start
//    sets the per-type count on all 200; the stop before it is not timed): at most 10 µs;
//    sound:0 is the same with the recording sound engine switched off, the manager's own part.
// The sound components keep their state (values, playing ids) but write no script of calls: that
// log is the tests', and the real sound engine keeps none.
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/MusicSelection.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float Delta = 1.f / 60.f;

	// A world with a possessed player character, a partner character and the audio manager.
	struct FAudioWorld
	{
		FAudioWorld()
		{
			ProcessNewlyLoadedUObjects();
			UAkGameObject::SetCallRecording(false);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AudioBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator);
			Controller->Possess(Character);
			APlayerCharacter* Partner = World->SpawnActor<APlayerCharacter>(FVector(0.f, 300.f, 200.f), FRotator::ZeroRotator);
			Manager = World->SpawnActor<AAudioManager>();
			// Standing still with the falling loop's events and parameter set, as content gives them:
			// each frame checks the fall without posting.
			for (APlayerCharacter* Player : {Character, Partner})
			{
				Player->GetCharacterMovement()->SetMovementMode(MOVE_Flying);
				Player->MidAirLoopSfx = NewObject<UAkAudioEvent>(Player, TEXT("Play_Fall_Loop"));
				Player->MidAirLoopStop = NewObject<UAkAudioEvent>(Player, TEXT("Stop_Fall_Loop"));
				Player->FallingSpeedRTPC = TEXT("Fall_Speed");
				Manager->AddPlayer(Player);
			}
		}

		~FAudioWorld()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			UAkGameObject::SetCallRecording(true);
		}

		UWorld* World = nullptr;
		ACorvainPlayerController* Controller = nullptr;
		AAudioManager* Manager = nullptr;
	};

	void ReportAllocations(benchmark::State& State, int64 Allocations)
	{
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}

	void BM_AudioManagerTick(benchmark::State& State)
	{
		FAudioWorld Audio;
		AAudioManager* Manager = Audio.Manager;
		Manager->SetUpRoomAmbiences();
		for (int32 Layer = 0; Layer < Manager->MusicStacks.Num(); ++Layer)
		{
			Manager->MusicStacks[Layer].SwitchGroup = *FString::Printf(TEXT("Music_Layer%d"), Layer);
			for (int32 Index = 0; Index < 10; ++Index)
			{
				UMusicSelection* Music = NewObject<UMusicSelection>(Manager);
				Music->Layer = EMusicLayer(Layer);
				Music->SwitchName = *FString::Printf(TEXT("Switch%d"), Index);
				Manager->AddMusicElement(Manager, Music);
			}
		}
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			Manager->Tick(Delta);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Manager->Tick(Delta);
		}
		ReportAllocations(State, AllocationCounter::Stop());
	}
	BENCHMARK(BM_AudioManagerTick)->Unit(benchmark::kMicrosecond);

	void BM_DamageShapeStart(benchmark::State& State)
	{
		FAudioWorld Audio;
		AAudioManager* Manager = Audio.Manager;
		UAkAudioEvent* Play = NewObject<UAkAudioEvent>(Manager, TEXT("Play_Fire"));
		UAkAudioEvent* Stop = NewObject<UAkAudioEvent>(Manager, TEXT("Stop_Fire"));
		TArray<UAkComponent*> Emitters;
		for (int32 Index = 0; Index < 200; ++Index)
		{
			UAkComponent* Emitter = NewObject<UAkComponent>(Manager);
			Emitter->AddToRoot();
			Emitters.Add(Emitter);
			Manager->OnDamageShapeStartedPlaying(Emitter, Play);
		}
		UAkComponent* Last = Emitters.Last();
		// sound:0 times the manager's own work, with the recording sound engine switched off.
		const bool bSound = State.range(0) != 0;
		FAkAudioDevice::SetSoundEngineRunning(bSound);
		AllocationCounter::Start();
		for (auto _ : State)
		{
			State.PauseTiming();
			Manager->OnDamageShapeStoppedPlaying(Last, Stop);
			State.ResumeTiming();
			Manager->OnDamageShapeStartedPlaying(Last, Play);
		}
		ReportAllocations(State, AllocationCounter::Stop());
		FAkAudioDevice::SetSoundEngineRunning(true);
		benchmark::DoNotOptimize(Manager->GetGlobalDamageShapeInstances());
		for (UAkComponent* Emitter : Emitters)
		{
			Emitter->RemoveFromRoot();
		}
	}
	BENCHMARK(BM_DamageShapeStart)->ArgName("sound")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
}
