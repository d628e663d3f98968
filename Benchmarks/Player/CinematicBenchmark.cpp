// One running cinematic's frame on the player's machine (BM_CinematicFrame): the cinematic
// manager's tick (the cinematic and its sequence component), the skip controller's tick with the
// skip prompt shown, and the level sequence playing with the player bound (an event every
// second); /1 adds the cinematic walk's path following step for the player's character on the
// navigation. Budget: 20 µs a frame. Counter "allocs" is heap allocations per frame.
// BM_CinematicGlideFrame: the latent-action pass of a frame with one glide of a prop (eased, its
// movement component moving it without a sweep). Budget: 0.5 µs a frame.
#include "AimWorld.h"
#include "Components/SceneComponent.h"
#include "Engine/LatentActionManager.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicInterpolateAction.h"
#include "GameFramework/MovementComponent.h"
#include "MathEaseFunction.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicPlayerAIController.h"
#include "Game/Cinematics/CinematicSequenceComponent.h"
#include "Game/Cinematics/CinematicSkipControllerComponent.h"
#include "LevelSequence.h"
#include "LevelSequenceActor.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"
#include "Navigation/PathFollowingComponent.h"

#include "AllocationCounter.h"

namespace
{
	// Long enough that no run of the benchmark reaches its end.
	constexpr float SequenceLength = 100000.f;

	struct FCinematicScene : PlayerBenchmark::FAimWorld
	{
		FCinematicScene()
		{
			Cinematic = World->SpawnActor<ACinematicActor>();
			Sequences = NewObject<UCinematicSequenceComponent>(Cinematic, TEXT("Sequences"));
			Sequences->RegisterComponent();
			Cinematic->SequenceComponent = Sequences;
			Manager = Controller->CinematicManagerComponent;
			Skip = Controller->FindComponentByClass<UCinematicSkipControllerComponent>();
			bReady = Manager != nullptr && Skip != nullptr && Cinematic->StartCinematic(Controller, Character);
			Manager->TickComponent(PlayerBenchmark::FrameDelta, LEVELTICK_All, nullptr);
			SequenceActor = World->SpawnActor<ALevelSequenceActor>();
			SequenceActor->SetSequence(MakeSequence());
			FCinematicSequenceBinding Binding;
			Binding.BindingName = TEXT("Player");
			Binding.Actor = Character;
			Sequences->SetupSequence(SequenceActor, {Binding}, {Cinematic});
			Sequences->StartSequenceByActor(SequenceActor, nullptr);
			bReady = bReady && Manager->GetState() == ECinematicManagerState::Running;
		}

		ULevelSequence* MakeSequence()
		{
			ULevelSequence* Sequence = NewObject<ULevelSequence>(Cinematic);
			Sequence->EndTime = SequenceLength;
			Sequence->ObjectBindings.Add({TEXT("Hero"), {TEXT("Player")}});
			for (int32 Second = 1; Second < 1000; ++Second)
			{
				Sequence->Events.Add({static_cast<float>(Second), TEXT("CinematicEvent"), TEXT("Beat")});
			}
			return Sequence;
		}

		// The cinematic walk heads for a point it never reaches: nothing but the cinematic ticks.
		bool StartWalk()
		{
			World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(40.f, 40.f, 5.f)));
			UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(World)->Build();
			Character->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
			Walker = World->SpawnActor<ACinematicPlayerAIController>();
			Walker->SetPlayerController(Controller);
			return Walker->CinematicMoveToLocation(FVector(3000.f, 3000.f, 0.f), 50.f, true) == EPathFollowingRequestResult::RequestSuccessful;
		}

		void Frame()
		{
			Manager->TickComponent(PlayerBenchmark::FrameDelta, LEVELTICK_All, nullptr);
			// The skip controller ticks at 30 Hz: every other frame of 60.
			if ((++FrameCount & 1) == 0)
			{
				Skip->TickComponent(2.f * PlayerBenchmark::FrameDelta, LEVELTICK_All, nullptr);
			}
			SequenceActor->Tick(PlayerBenchmark::FrameDelta);
			if (Walker != nullptr)
			{
				Walker->GetPathFollowingComponent()->TickComponent(PlayerBenchmark::FrameDelta, LEVELTICK_All, nullptr);
			}
		}

		ACinematicActor* Cinematic = nullptr;
		UCinematicSequenceComponent* Sequences = nullptr;
		UCinematicManagerComponent* Manager = nullptr;
		UCinematicSkipControllerComponent* Skip = nullptr;
		ALevelSequenceActor* SequenceActor = nullptr;
		ACinematicPlayerAIController* Walker = nullptr;
		int32 FrameCount = 0;
		bool bReady = false;
	};

	void BM_CinematicFrame(benchmark::State& State)
	{
		FCinematicScene Scene;
		if (!Scene.bReady || (State.range(0) != 0 && !Scene.StartWalk()))
		{
			State.SkipWithError("the cinematic did not run");
			return;
		}
		for (int32 Warm = 0; Warm < 120; ++Warm)
		{
			Scene.Frame();
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Scene.Frame();
			Allocations += AllocationCounter::Stop();
		}
		PlayerBenchmark::ReportAllocations(State, Allocations);
		if (Scene.Manager->GetState() != ECinematicManagerState::Running || (Scene.Walker != nullptr && !Scene.Walker->IsCinematicMoving()))
		{
			State.SkipWithError("the cinematic or its walk ended during the run");
		}
	}
	BENCHMARK(BM_CinematicFrame)->Arg(0)->Arg(1);

	// A glide long enough that no run reaches its end: each frame eases it on and moves the prop.
	void BM_CinematicGlideFrame(benchmark::State& State)
	{
		PlayerBenchmark::FAimWorld Scene;
		ACinematicActor* Cinematic = Scene.World->SpawnActor<ACinematicActor>();
		AActor* Prop = Scene.World->SpawnActor<AActor>();
		USceneComponent* Root = NewObject<USceneComponent>(Prop, TEXT("Root"));
		Prop->SetRootComponent(Root);
		Root->RegisterComponent();
		UMovementComponent* Movement = NewObject<UMovementComponent>(Prop, TEXT("Glide"));
		Movement->RegisterComponent();
		Movement->SetUpdatedComponent(Root);
		FLatentActionManager& Actions = Scene.World->GetLatentActionManager();
		Actions.AddNewAction(Cinematic, 1,
			new FCinematicInterpolateAction(Prop, FVector::ZeroVector, FRotator::ZeroRotator, FVector(1.e6f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f), 1.e5f,
				static_cast<int32>(EMathEaseFunction::EaseInOut), FLatentActionInfo(0, 1, TEXT("None"), Cinematic)));
		for (int32 Warm = 0; Warm < 120; ++Warm)
		{
			Actions.ProcessLatentActions(nullptr, PlayerBenchmark::FrameDelta);
		}
		int64 Allocations = 0;
		for (auto _ : State)
		{
			AllocationCounter::Start();
			Actions.ProcessLatentActions(nullptr, PlayerBenchmark::FrameDelta);
			Allocations += AllocationCounter::Stop();
		}
		PlayerBenchmark::ReportAllocations(State, Allocations);
		if (Actions.GetNumActionsForObject(Cinematic) != 1 || Prop->GetActorLocation().X <= 0.f)
		{
			State.SkipWithError("the glide ended or moved nothing");
		}
	}
	BENCHMARK(BM_CinematicGlideFrame);
}
