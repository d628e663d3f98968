/*
 * Times single ticks of a ghost recorder whose ring is already full and counts the heap
 * allocations they make. BM_RecorderFrame builds a world, a pawn rooted in a skeletal mesh and,
 * through SpawnWeapon, two weapons attached to it. One Tick lambda advances the recorder's clock
 * and then the component, both to warm the ring and in the timed loop, with a check of the ring
 * between the two.
 */
#include "AllocationCounter.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GhostRecorderBenchmarkTypes.h"

#include <benchmark/benchmark.h>

/*
 * One frame of the ghost recorder once its ten-second ring is full: a body of 100 bones (five of
 * them left out by name) carrying a gun and a sword, each with a static mesh. Reports the
 * allocations of the measured frames, which a full ring should not make.
 */
namespace
{
AActor* SpawnWeapon(UWorld* World, UClass* Class, AActor* Holder, FName Socket)
{
	AActor* Weapon = World->SpawnActor(Class);
	UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Weapon);
	Mesh->SetStaticMesh(NewObject<UStaticMesh>(Weapon));
	Mesh->RegisterComponent();
	// A class that built its own root keeps it; otherwise the mesh becomes the root, since the
	// attachment below needs one.
	if (Weapon->GetRootComponent() == nullptr)
	{
		Weapon->SetRootComponent(Mesh);
	}
	Weapon->AttachToActor(Holder, FAttachmentTransformRules::KeepRelativeTransform, Socket);
	// Weapons start hidden until equipped; these are in hand.
	Weapon->SetActorHiddenInGame(false);
	return Weapon;
}

void BM_RecorderFrame(benchmark::State& State)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("GhostRecorderBenchmark"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	World->SetGameState(World->SpawnActor<ACorvainGameState>());
	APawn* Body = World->SpawnActor<APawn>();
	USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Body);
	USkeletalMesh* Asset = NewObject<USkeletalMesh>(Body);
	for (int32 Bone = 0; Bone < 100; ++Bone)
	{
		// Bones 19, 39, 59, 79 and 99 get the tube_chain names; bones 40 and 60, which the weapons
		// attach to, keep ordinary ones.
		const FString Name = Bone % 20 == 19 ? FString::Printf(TEXT("tube_chain_%d"), Bone) : FString::Printf(TEXT("bone_%d"), Bone);
		Asset->Bones.Add(FMeshBoneInfo{FName(*Name), Bone - 1, FTransform(FQuat(FVector(1.f, 0.f, 0.f), 0.01f * Bone), FVector(0.f, 0.f, 2.f))});
	}
	Mesh->SetSkeletalMesh(Asset);
	Body->SetRootComponent(Mesh);
	Mesh->RegisterComponent();
	SpawnWeapon(World, ARecorderBenchmarkGun::StaticClass(), Body, TEXT("bone_40"));
	SpawnWeapon(World, ARecorderBenchmarkSword::StaticClass(), Body, TEXT("bone_60"));
	USteppedClockGhostRecorder* Recorder = NewObject<USteppedClockGhostRecorder>(Body);
	Recorder->RegisterComponent();
	Recorder->BeginPlay();
	constexpr float Frame = 1.f / 60.f;
	auto Tick = [&] {
		Recorder->Now += Frame;
		Recorder->TickComponent(Frame, LEVELTICK_All, nullptr);
	};
	// 660 frames of a 60th make eleven seconds, one more than the ring spans, so the measured
	// frames replace old snapshots instead of growing it.
	for (int32 Warm = 0; Warm < 60 * 11; ++Warm)
	{
		Tick();
	}
	// The count is tested first, so Last() is not reached on an empty ring.
	if (Recorder->GetReplay().Snapshots.Num() < 590 || Recorder->GetReplay().Snapshots.Last().AttachedMeshes.Num() != 2)
	{
		const FString Why = FString::Printf(TEXT("the ring did not fill with the body and both weapons: %d snapshots, %d meshes"), Recorder->GetReplay().Snapshots.Num(), Recorder->GetReplay().Snapshots.Num() > 0 ? Recorder->GetReplay().Snapshots.Last().AttachedMeshes.Num() : -1);
		State.SkipWithError(TCHAR_TO_UTF8(*Why));
	}
	AllocationCounter::Start();
	int64 Frames = 0;
	for (auto _ : State)
	{
		Tick();
		++Frames;
	}
	const int64 Allocations = AllocationCounter::Stop();
	// After SkipWithError the loop body does not run and Frames stays 0, hence the guard on the
	// division.
	State.counters["allocations_per_frame"] = Frames > 0 ? static_cast<double>(Allocations) / Frames : 0.0;
	State.counters["snapshots"] = Recorder->GetReplay().Snapshots.Num();
	World->DestroyWorld(false);
}
BENCHMARK(BM_RecorderFrame)->Unit(benchmark::kMicrosecond);
}
