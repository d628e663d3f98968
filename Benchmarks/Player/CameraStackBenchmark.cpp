// The camera's per-frame costs, with counter "allocs" (heap allocations per iteration, 0 after
// warm-up):
//  - one frame of the whole camera: the follow camera's update and the in-house camera manager's
//    update over every concrete modifier class (15: the two abstract ones are content's to
//    extend), with 50 hunting enemies within the nearby-enemies radius, 16 ledge drops around the
//    player and a lock on a target whose framing the lock-on modifier keeps (no camera lock), the
//    view rotation processed as the controller's look input would be: at most 25 µs;
//  - one locked lock-on frame: the lock-in or tracking step with its one line-of-sight trace: at
//    most 3 µs.
#include "AimWorld.h"
#include "AllocationCounter.h"
#include "Camera/CameraModifier.h"
#include "Game/Aiming/LockOnTweakables.h"
#include "Game/Camera/Modifiers/CameraModifier_AltFireMode.h"
#include "Game/Camera/Modifiers/CameraModifier_CorvainDash.h"
#include "Game/Camera/Modifiers/CameraModifier_CorvainRun.h"
#include "Game/Camera/Modifiers/CameraModifier_Death.h"
#include "Game/Camera/Modifiers/CameraModifier_Downed.h"
#include "Game/Camera/Modifiers/CameraModifier_FocusAim.h"
#include "Game/Camera/Modifiers/CameraModifier_HipFire.h"
#include "Game/Camera/Modifiers/CameraModifier_HookShot.h"
#include "Game/Camera/Modifiers/CameraModifier_HouseDestabilize.h"
#include "Game/Camera/Modifiers/CameraModifier_LockOn.h"
#include "Game/Camera/Modifiers/CameraModifier_NearbyEnemies.h"
#include "Game/Camera/Modifiers/CameraModifier_NearbyLedges.h"
#include "Game/Camera/Modifiers/CameraModifier_PlayerLanding.h"
#include "Game/Camera/Modifiers/CameraModifier_Sprint.h"
#include "Game/Camera/Modifiers/CameraModifier_Vaulting.h"
#include "Game/Camera/PlayerFollowCamera.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "ZRNPlayerCameraManager.h"

#include <benchmark/benchmark.h>

namespace
{
	using PlayerBenchmark::ReportAllocations;
	using PlayerBenchmark::FrameDelta;

	// The aim world with a lockable target 1500 units ahead, locked onto.
	struct FLockedWorld : PlayerBenchmark::FAimWorld
	{
		FLockedWorld()
		{
			AActor* Owner = AddBox(FVector(1500.f, 100.f, 200.f), FVector(30.f));
			Target = NewObject<ULockOnTargetComponent>(Owner);
			Target->SetupAttachment(Owner->GetRootComponent());
			Target->RegisterComponent();
			LockOn = Character->LockOnComponent;
			LockOn->ChangeLockOnTo(Target, false);
		}

		ULockOnTargetComponent* Target = nullptr;
		ULockOnComponent* LockOn = nullptr;
	};

}

static void BM_CameraStackFrame(benchmark::State& State)
{
	TGuardValue<bool> NoCameraLock(LockOnTweakables::UseCameraLock.GetMutable(), false);
	FLockedWorld Scene;
	Scene.World->SpawnActor<AEnemyManager>();
	for (int32 Index = 0; Index < 50; ++Index)
	{
		const FVector Location(400.f + 80.f * (Index % 10), -400.f + 160.f * (Index / 10), 100.f);
		AEnemyBase* Enemy = Scene.World->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator, FActorSpawnParameters());
		Enemy->SetAggressionStateForTest(EAggressionState::EAS_Hunting);
	}
	for (int32 Index = 0; Index < 16; ++Index)
	{
		FLedgeDropData Drop;
		Drop.EdgeLocation = Scene.Character->GetActorLocation() + FRotator(0.f, 22.5f * Index, 0.f).Vector() * 300.f;
		Drop.DropHeight = 250.f;
		Drop.DropDistance = 100.f + 20.f * Index;
		Scene.Character->LedgeDrops.Add(Drop);
	}
	Scene.Character->bIsGrounded = true;
	APlayerFollowCamera* Follow = Scene.World->SpawnActorDeferred<APlayerFollowCamera>(APlayerFollowCamera::StaticClass(), FTransform::Identity);
	Follow->OwnerPlayer = Scene.Character;
	Follow->FinishSpawning(FTransform::Identity);
	AZRNPlayerCameraManager* Camera = Scene.World->SpawnActor<AZRNPlayerCameraManager>();
	Camera->InitializeFor(Scene.Controller);
	Camera->SetViewTarget(Scene.Character);
	const TSubclassOf<UCameraModifier> Classes[] = {UCameraModifier_AltFireMode::StaticClass(), UCameraModifier_CorvainDash::StaticClass(),
		UCameraModifier_CorvainRun::StaticClass(), UCameraModifier_Death::StaticClass(), UCameraModifier_Downed::StaticClass(),
		UCameraModifier_FocusAim::StaticClass(), UCameraModifier_HipFire::StaticClass(), UCameraModifier_HookShot::StaticClass(),
		UCameraModifier_HouseDestabilize::StaticClass(), UCameraModifier_LockOn::StaticClass(), UCameraModifier_NearbyEnemies::StaticClass(),
		UCameraModifier_NearbyLedges::StaticClass(), UCameraModifier_PlayerLanding::StaticClass(), UCameraModifier_Sprint::StaticClass(),
		UCameraModifier_Vaulting::StaticClass()};
	for (const TSubclassOf<UCameraModifier>& Class : Classes)
	{
		Camera->AddNewCameraModifier(Class);
	}
	const auto Frame = [&] {
		Follow->DoCameraUpdate(FrameDelta);
		Camera->UpdateCamera(FrameDelta);
		FRotator View = Scene.Controller->GetControlRotation();
		FRotator Look(0.1f, -0.2f, 0.f);
		Camera->ProcessViewRotation(FrameDelta, View, Look);
		benchmark::DoNotOptimize(View);
	};
	for (int32 Warm = 0; Warm < 30; ++Warm)
	{
		Frame();
	}
	int32 Enabled = 0;
	for (const UCameraModifier* Modifier : Camera->GetModifierList())
	{
		Enabled += Modifier != nullptr && !Modifier->IsDisabled() ? 1 : 0;
	}
	AllocationCounter::Start();
	for (auto _ : State)
	{
		Frame();
	}
	ReportAllocations(State, AllocationCounter::Stop());
	State.counters["modifiers"] = Camera->GetModifierList().Num();
	State.counters["enabled"] = Enabled;
}
BENCHMARK(BM_CameraStackFrame);

static void BM_LockOnFrame(benchmark::State& State)
{
	FLockedWorld Scene;
	for (int32 Warm = 0; Warm < 30; ++Warm)
	{
		Scene.LockOn->UpdateTargetLocking(FrameDelta);
	}
	AllocationCounter::Start();
	for (auto _ : State)
	{
		Scene.LockOn->UpdateTargetLocking(FrameDelta);
	}
	ReportAllocations(State, AllocationCounter::Stop());
	State.counters["locked"] = Scene.LockOn->IsLockedOnToTarget() ? 1 : 0;
}
BENCHMARK(BM_LockOnFrame);
