// The HUD event hub of a local player whose character carries every source the hub binds and two
// guns: attaching to it and detaching again (at most 40 µs), the hub's frame (at most 0.1 µs) and
// a health change heard by three widgets (at most 1 µs), each with counter "allocs" (heap
// allocations per iteration, 0 after warm-up).
#include "AimWorld.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Components/ThingDestructionComponent.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "HUDEventHubBenchmarkTypes.h"

#include "AllocationCounter.h"

namespace
{
	// The sources the player character does not make itself, and its two guns.
	struct FEquippedPlayer
	{
		explicit FEquippedPlayer(PlayerBenchmark::FAimWorld& Scene)
		{
			APlayerCharacter* Character = Scene.Character;
			for (UClass* Class : {UPocketsComponent::StaticClass(), UObjectiveSystemComponent::StaticClass(), UThingDestructionComponent::StaticClass()})
			{
				UActorComponent* Component = NewObject<UActorComponent>(Character, Class);
				Component->RegisterComponent();
			}
			Character->CurrentGun = Scene.World->SpawnActor<AHubBenchmarkGun>();
			Character->CurrentSuperWeapon = Scene.World->SpawnActor<AHubBenchmarkGun>();
			Hub = Scene.Controller->GetHUDInfo();
		}

		UPlayerHUDInfo* Hub = nullptr;
	};

	// Runs the frame once per iteration, counting its heap allocations.
	template <typename FrameType>
	void RunCounted(benchmark::State& State, FrameType&& Frame)
	{
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Frame();
			Allocations += AllocationCounter::Stop();
		}
		PlayerBenchmark::ReportAllocations(State, Allocations);
	}

	void BM_HUDEventHubAttachDetach(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		FEquippedPlayer Player(Scene);
		if (Player.Hub == nullptr)
		{
			State.SkipWithError("the controller has no hub");
			return;
		}
		for (int32 Warm = 0; Warm < 10; ++Warm)
		{
			Player.Hub->AttachToTarget(Scene.Character);
			Player.Hub->DetachFromTarget(nullptr);
		}
		RunCounted(State, [&] {
			Player.Hub->AttachToTarget(Scene.Character);
			Player.Hub->DetachFromTarget(nullptr);
		});
	}
	BENCHMARK(BM_HUDEventHubAttachDetach);

	void BM_HUDEventHubFrame(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		FEquippedPlayer Player(Scene);
		if (Player.Hub == nullptr || Player.Hub->GetTargetCharacter() != Scene.Character)
		{
			State.SkipWithError("the hub is not attached");
			return;
		}
		RunCounted(State, [&] { Player.Hub->TickComponent(PlayerBenchmark::FrameDelta, LEVELTICK_All, nullptr); });
	}
	BENCHMARK(BM_HUDEventHubFrame);

	void BM_HUDEventHubHealthChanged(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		FEquippedPlayer Player(Scene);
		UHealthComponent* Health = Scene.Character->GetHealthComponent();
		if (Player.Hub == nullptr || Player.Hub->GetTargetCharacter() != Scene.Character || Health == nullptr)
		{
			State.SkipWithError("the hub is not attached");
			return;
		}
		TArray<UHubBenchmarkListener*> Listeners;
		for (int32 Index = 0; Index < 3; ++Index)
		{
			UHubBenchmarkListener* Listener = NewObject<UHubBenchmarkListener>(Scene.World);
			Player.Hub->OnHealthChanged.AddDynamic(Listener, &UHubBenchmarkListener::OnHealthChanged);
			Listeners.Add(Listener);
		}
		Health->OnHealthChanged.Broadcast(Health);
		RunCounted(State, [&] { Health->OnHealthChanged.Broadcast(Health); });
		if (Listeners[2]->Calls == 0)
		{
			State.SkipWithError("the widgets heard nothing");
		}
	}
	BENCHMARK(BM_HUDEventHubHealthChanged);
}
