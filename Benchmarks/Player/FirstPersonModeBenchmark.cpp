// One tick of first-person mode in the middle of a blend, with the player's camera, camera arm and
// the in-house camera manager present: at most 2 µs, counter "allocs" (heap allocations per
// iteration, 0 after warm-up). The blend is made long so that every iteration blends.
#include "AimWorld.h"
#include "AllocationCounter.h"
#include "Camera/CameraComponent.h"
#include "Game/Player/PlayerFirstPersonModeComponent.h"
#include "ZRNCameraSpringArmComponent.h"
#include "ZRNPlayerCameraManager.h"

#include <benchmark/benchmark.h>

static void BM_FirstPersonBlendTick(benchmark::State& State)
{
	using PlayerBenchmark::FrameDelta;
	PlayerBenchmark::FAimWorld Scene;
	APlayerCharacter* Character = Scene.Character;
	AZRNPlayerCameraManager* Manager = Scene.World->SpawnActor<AZRNPlayerCameraManager>();
	Manager->InitializeFor(Scene.Controller);
	Scene.Controller->PlayerCameraManager = Manager;
	UZRNCameraSpringArmComponent* Arm = NewObject<UZRNCameraSpringArmComponent>(Character, TEXT("Arm"));
	Arm->SetupAttachment(Character->GetRootComponent());
	Arm->RegisterComponent();
	UCameraComponent* Camera = NewObject<UCameraComponent>(Character, TEXT("Camera"));
	Camera->SetupAttachment(Arm);
	Camera->RegisterComponent();
	UPlayerFirstPersonModeComponent* Mode = NewObject<UPlayerFirstPersonModeComponent>(Character, TEXT("FirstPersonMode"));
	Mode->BlendDuration = 1e6f;
	Mode->TriggerAlpha = 0.5f;
	Mode->SetupAttachment(Character->GetRootComponent());
	Mode->SetRelativeLocation(FVector(0.f, 0.f, 60.f));
	Mode->RegisterComponent();
	Mode->ActivateCounted();
	for (int32 Warm = 0; Warm < 30; ++Warm)
	{
		Mode->TickComponent(FrameDelta, LEVELTICK_All, nullptr);
	}
	AllocationCounter::Start();
	for (auto _ : State)
	{
		Mode->TickComponent(FrameDelta, LEVELTICK_All, nullptr);
	}
	PlayerBenchmark::ReportAllocations(State, AllocationCounter::Stop());
	State.counters["blending"] = Mode->IsActivating() && !Mode->IsFullyActive() ? 1 : 0;
}
BENCHMARK(BM_FirstPersonBlendTick);
