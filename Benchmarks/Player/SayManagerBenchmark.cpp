// The Say manager's frame with four busy channels (each playing a long line), with counter
// "allocs" (heap allocations per frame, 0 after warm-up): at most 2 µs a frame.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Say/SayManagerComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float SayFrame = 1.f / 60.f;

	struct FSayWorld
	{
		FSayWorld()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("SayBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			AActor* Owner = World->SpawnActor<AActor>();
			Speaker = World->SpawnActor<AActor>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
			Manager = NewObject<USayManagerComponent>(Owner, TEXT("SayManager"));
			Manager->RegisterComponent();
		}

		~FSayWorld()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// A line on each channel, shown (as the subtitle widget would) and playing for ever.
		void FillChannels()
		{
			// Channels are numbered from 1, so this loop and the ones like it run up to and
			// including NumChannels.
			for (int32 Channel = 1; Channel <= USayManagerComponent::NumChannels; ++Channel)
			{
				FSayEntry Line;
				Line.Text = FText::FromString(TEXT("busy"));
				Line.Channel = Channel;
				// At 1/60 a tick this covers about 60 million ticks, so a line should not run out
				// while the benchmark is timing.
				Line.Duration = 1.0e6f;
				Line.Radius = 500.f;
				Line.Actor = Speaker;
				Manager->AddEntry(Line);
			}
			// The tick sits between adding and beginning: the loop below asks each channel for the
			// id of its entry, which BeginEntry takes.
			Manager->TickComponent(SayFrame, LEVELTICK_All, nullptr);
			for (int32 Channel = 1; Channel <= USayManagerComponent::NumChannels; ++Channel)
			{
				Manager->BeginEntry(Manager->GetChannelEntryId(Channel));
			}
		}

		UWorld* World = nullptr;
		AActor* Speaker = nullptr;
		USayManagerComponent* Manager = nullptr;
	};

	void BM_SayManagerFourBusyChannels(benchmark::State& State)
	{
		FSayWorld Say;
		Say.FillChannels();
		for (int32 Warm = 0; Warm < 10; ++Warm)
		{
			// These ticks run before counting starts, so containers that grow during them do not
			// show in "allocs".
			Say.Manager->TickComponent(SayFrame, LEVELTICK_All, nullptr);
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			// The counter brackets the tick alone, but its own start and stop fall inside the
			// timed loop.
			AllocationCounter::Start();
			Say.Manager->TickComponent(SayFrame, LEVELTICK_All, nullptr);
			Allocations += AllocationCounter::Stop();
		}
		for (int32 Channel = 1; Channel <= USayManagerComponent::NumChannels; ++Channel)
		{
			// Checked after timing: a channel in another state means the measured ticks were not
			// all busy, so the run is reported as an error.
			if (Say.Manager->GetChannelState(Channel) != 3)
			{
				State.SkipWithError("a channel stopped playing");
			}
		}
		State.counters["allocs"] = benchmark::Counter(double(Allocations), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_SayManagerFourBusyChannels);
}
