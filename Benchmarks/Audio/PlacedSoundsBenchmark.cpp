// The placed sounds' per-frame costs, with counter "allocs" (heap allocations per iteration):
//  - the ambient sounds' pass (BM_AmbientSoundPass/sounds/parallel): every sound due (idle ones
//    at their 0.06 s interval), the worker pass measuring all, the game-thread pass running only
//    the ones in range (idle ones out of range are suspended, as content allows them to be).
//    Budgets: 2,000 serial at most 0.2 ms a pass on one core, 10,000 in parallel at most 0.5 ms on
//    four workers, 0 allocations; the set-up checks the parallel flags against a serial pass;
//  - a particle sound's update with 1,000 particles in its buffer and 8 emitters, ranked by a
//    payload value (BM_ParticleAudioUpdate): at most 60 µs, no allocation after the first;
//  - the rain's tick with 33 emitters over a floor (BM_RainTick): at most 15 µs plus its one trace.
// The sound components keep their state but write no script of calls (the tests' log).
#include "AggregateTick/ZRNAggregateTickManager.h"
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkZRNAudioDevice.h"
#include "Components/BoxComponent.h"
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Audio/AkAmbientSoundComponent.h"
#include "Game/Audio/ParticleAudioComponent.h"
#include "Game/Audio/RainAudioComponent.h"
#include "Game/Audio/RainAudioTweakables.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "HAL/IConsoleManager.h"
#include "KZWParticleComponent.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

// Named: the audio benchmarks build as one unit.
namespace PlacedSoundsBenchmark
{
	// A game world with the local player standing at the origin.
	struct FPlacedSoundsWorld
	{
		FPlacedSoundsWorld()
		{
			ProcessNewlyLoadedUObjects();
			UAkGameObject::SetCallRecording(false);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PlacedSoundsBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			Character = World->SpawnActor<APlayerCharacter>(FVector(0.f, 0.f, 200.f), FRotator::ZeroRotator);
			Controller->Possess(Character);
			Listener = NewObject<UAkComponent>(Character);
			Listener->RegisterComponent();
			FAkAudioDevice::Get()->SetSpatialAudioListener(Listener);
			FAkAudioDevice::Get()->GetZRNDevice()->SetListenerPosition(FVector(0.f, 0.f, 200.f));
		}

		~FPlacedSoundsWorld()
		{
			FAkAudioDevice::Get()->SetSpatialAudioListener(nullptr);
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			UAkGameObject::SetCallRecording(true);
		}

		UWorld* World = nullptr;
		APlayerCharacter* Character = nullptr;
		UAkComponent* Listener = nullptr;
	};

	void ReportAllocations(benchmark::State& State, int64 Allocations)
	{
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations), benchmark::Counter::kAvgIterations);
	}

	void SetSerial(bool bSerial)
	{
		IConsoleManager::Get().FindConsoleVariable(TEXT("ZRN.AggregateTick.Serial"))->Set(bSerial ? TEXT("1") : TEXT("0"));
	}

	void BM_AmbientSoundPass(benchmark::State& State)
	{
		FPlacedSoundsWorld Placed;
		const int32 NumSounds = int32(State.range(0));
		const bool bParallel = State.range(1) != 0;
		UAkAudioEvent* Wind = NewObject<UAkAudioEvent>(Placed.World, TEXT("Play_Wind"));
		Wind->MaxAttenuationRadius = 600.f;
		TArray<UAkAmbientSoundComponent*> Sounds;
		// A grid 200 units apart around the listener: a few dozen in range.
		const int32 Side = FMath::CeilToInt(FMath::Sqrt(float(NumSounds)));
		for (int32 Index = 0; Index < NumSounds; ++Index)
		{
			AActor* Owner = Placed.World->SpawnActor<AActor>();
			UAkAmbientSoundComponent* Sound = NewObject<UAkAmbientSoundComponent>(Owner);
			Sound->AkAudioEvent = Wind;
			Owner->SetRootComponent(Sound);
			Sound->RegisterComponent();
			Sound->SetWorldLocation(FVector(float(Index % Side - Side / 2) * 200.f, float(Index / Side - Side / 2) * 200.f, 200.f));
			Sound->SetAutoPauseState(false);
			Sounds.Add(Sound);
		}
		UZRNAggregateTickManager* Manager = UZRNAggregateTickManager::Get(Placed.World);
		SetSerial(true);
		for (int32 Frame = 0; Frame < 4; ++Frame)
		{
			Manager->RunTickGroup(TG_DuringPhysics, 0.1f);
		}
		TArray<bool> Serial;
		for (const UAkAmbientSoundComponent* Sound : Sounds)
		{
			Serial.Add(Sound->IsInTriggerRange());
		}
		SetSerial(!bParallel);
		Manager->RunTickGroup(TG_DuringPhysics, 0.1f);
		for (int32 Index = 0; Index < Sounds.Num(); ++Index)
		{
			if (Sounds[Index]->IsInTriggerRange() != Serial[Index])
			{
				State.SkipWithError("the parallel pass disagrees with the serial pass");
				SetSerial(false);
				return;
			}
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Manager->RunTickGroup(TG_DuringPhysics, 0.1f);
		}
		ReportAllocations(State, AllocationCounter::Stop());
		State.counters["in_range"] = double(Serial.FilterByPredicate([](bool bIn) { return bIn; }).Num());
		SetSerial(false);
	}
	BENCHMARK(BM_AmbientSoundPass)->ArgNames({"sounds", "parallel"})->ArgsProduct({{500, 2000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

	void BM_ParticleAudioUpdate(benchmark::State& State)
	{
		FPlacedSoundsWorld Placed;
		AActor* Owner = Placed.World->SpawnActor<AActor>();
		UKZWParticleComponent* Particles = NewObject<UKZWParticleComponent>(Owner);
		Owner->SetRootComponent(Particles);
		Particles->RegisterComponent();
		Owner->SetActorLocation(FVector(0.f, 0.f, 200.f));
		UParticleAudioComponent* Sound = NewObject<UParticleAudioComponent>(Owner);
		Sound->AkEvent = NewObject<UAkAudioEvent>(Owner, TEXT("Play_Sparks"));
		Sound->MaxEventResponse = 5000;
		Sound->ParticleRTPCs = {TEXT("Spark_Size"), TEXT("Spark_Heat")};
		// Ranked by a payload value: the nearest-first ranking needs a game instance's local
		// player, which this world has not; the sort is of the same size either way.
		Sound->SortParticlesBy = TEXT("Spark_Heat");
		Sound->RegisterComponent();
		Particles->RaiseEffectInitialized();
		FRandomStream Random(7);
		const auto Report = [&](int32 Round) {
			for (int32 Id = 0; Id < 1000; ++Id)
			{
				FKZWParticleEventArgs Args;
				Args.ParticleId = Id;
				Args.Position = FVector(Random.FRandRange(-1500.f, 1500.f), Random.FRandRange(-1500.f, 1500.f), 200.f);
				Args.Payload[0] = float(Round);
				Args.Payload[1] = Random.FRandRange(0.f, 100.f);
				Particles->RaiseParticleEvent(Args);
			}
		};
		for (int32 Round = 0; Round < 3; ++Round)
		{
			Report(Round);
			Sound->TickComponent(0.1f, LEVELTICK_All, nullptr);
		}
		int32 Round = 3;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			State.PauseTiming();
			Report(Round++);
			State.ResumeTiming();
			Sound->TickComponent(0.1f, LEVELTICK_All, nullptr);
		}
		ReportAllocations(State, AllocationCounter::Stop());
		State.counters["held"] = double(Sound->GetHeldParticleIds().Num());
		State.counters["working"] = Sound->IsWorking() ? 1.0 : 0.0;
	}
	BENCHMARK(BM_ParticleAudioUpdate)->Unit(benchmark::kMicrosecond);

	void BM_RainTick(benchmark::State& State)
	{
		FPlacedSoundsWorld Placed;
		AActor* Ground = Placed.World->SpawnActor<AActor>();
		UBoxComponent* Floor = NewObject<UBoxComponent>(Ground);
		Ground->SetRootComponent(Floor);
		Floor->SetBoxExtent(FVector(5000.f, 5000.f, 50.f));
		Floor->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
		Floor->SetCollisionResponseToAllChannels(ECR_Block);
		Floor->RegisterComponent();
		Floor->SetWorldLocation(FVector(0.f, 0.f, 0.f));
		RainAudioTweakables::EmitterCountInner.GetMutable() = 16;
		RainAudioTweakables::EmitterCountOuter.GetMutable() = 16;
		RainAudioTweakables::ForceRainAudioIntensity.GetMutable() = 0.5f;
		URainAudioComponent* Rain = NewObject<URainAudioComponent>(Placed.Character);
		Rain->PlayRainEvent = NewObject<UAkAudioEvent>(Rain, TEXT("Play_Rain_Loop"));
		Rain->RegisterComponent();
		for (int32 Frame = 0; Frame < 3; ++Frame)
		{
			Rain->TickComponent(1.f / 30.f, LEVELTICK_All, nullptr);
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Rain->TickComponent(1.f / 30.f, LEVELTICK_All, nullptr);
		}
		ReportAllocations(State, AllocationCounter::Stop());
		State.counters["emitters"] = double(Rain->RainStates.Num());
		RainAudioTweakables::EmitterCountInner.GetMutable() = RainAudioTweakables::EmitterCountInner.GetDefault();
		RainAudioTweakables::EmitterCountOuter.GetMutable() = RainAudioTweakables::EmitterCountOuter.GetDefault();
		RainAudioTweakables::ForceRainAudioIntensity.GetMutable() = 0.f;
	}
	BENCHMARK(BM_RainTick)->Unit(benchmark::kMicrosecond);
}
