#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "GhostManagerBenchmarkTypes.h"

#include <benchmark/benchmark.h>

/*
 * A chasing ghost's own frame, beside its pose (BM_GhostPose): the speed control against the
 * nearest player, the actor following its figure with the body left lying, and the playback's
 * tick with its floor trace, on a one-bone replay long enough never to end while measured.
 * Reports the allocations of the measured frames, which a chase should not make.
 */
namespace
{
void BM_GhostTick(benchmark::State& State)
{
	// The players are found through the engine, as in the game.
	UEngine* const OldEngine = GEngine;
	UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage(), UGameEngine::StaticClass());
	Engine->AddToRoot();
	GEngine = Engine;
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("GhostTickBenchmark"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	const FTransform Ground(FVector(0.f, 0.f, -70.f));
	ABenchmarkFloor* Floor = World->SpawnActor<ABenchmarkFloor>(ABenchmarkFloor::StaticClass(), Ground, Params);
	Floor->Box->InitBoxExtent(FVector(5000.f, 5000.f, 50.f));
	Floor->FinishSpawning(Ground);
	FActorSpawnParameters Always;
	Always.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FTransform(FVector(0.f, 300.f, 0.f)), Always);

	FSocialGhostReplay Replay;
	Replay.Version = FSocialGhostReplay::CurrentVersion;
	Replay.BoneNames = {TEXT("spine")};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		FSocialGhostReplaySnapshot& Snapshot = Replay.Snapshots.AddDefaulted_GetRef();
		Snapshot.Timestamp = 100000.0 * Index;
		Snapshot.RootTransform.SetTranslation(FVector(10.f * Index, 0.f, 0.f));
		Snapshot.BoneTransforms.Add(FTransform(FVector(0.f, 0.f, 20.f)));
		Snapshot.Flags = FSocialGhostReplaySnapshot::FlagOnMovementBase;
	}
	ASocialGhost* Ghost = World->SpawnActor<ASocialGhost>(ASocialGhost::StaticClass(), FTransform::Identity, Params);
	Ghost->SetReplay(Replay.GetSerializedData(), FTransform::Identity, false);
	Ghost->FinishSpawning(FTransform::Identity);
	Ghost->ChangeMode(ESocialGhostMode::Chasing);
	constexpr float Frame = 1.f / 60.f;
	for (int32 Warm = 0; Warm < 60; ++Warm)
	{
		Ghost->Tick(Frame);
		Ghost->PlaybackComponent->TickComponent(Frame, LEVELTICK_All, nullptr);
	}
	if (Ghost->GetMode() != ESocialGhostMode::Chasing || Ghost->CurrentPlayRate <= 0.f)
	{
		State.SkipWithError("the ghost does not run its chase");
	}
	AllocationCounter::Start();
	int64 Frames = 0;
	for (auto _ : State)
	{
		Ghost->Tick(Frame);
		Ghost->PlaybackComponent->TickComponent(Frame, LEVELTICK_All, nullptr);
		++Frames;
	}
	const int64 Allocations = AllocationCounter::Stop();
	State.counters["allocations_per_frame"] = Frames > 0 ? static_cast<double>(Allocations) / Frames : 0.0;
	World->DestroyWorld(false);
	GEngine = OldEngine;
	Engine->RemoveFromRoot();
}
BENCHMARK(BM_GhostTick)->Unit(benchmark::kMicrosecond);
}
