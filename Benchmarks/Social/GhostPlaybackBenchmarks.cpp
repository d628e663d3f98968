/*
 * Times the playback component alone by calling its tick directly, without ticking the world. The
 * skeleton, the replay and the two held meshes are all made in memory, and they fit together by
 * name: bones through the replay's bone names, meshes through their path names. A warm-up runs
 * before both the clock and the allocation counter, so first-time work is left out of the figures.
 */
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "GhostManagerBenchmarkTypes.h"

#include <benchmark/benchmark.h>

/*
 * A playing ghost's frame: a replay of 240 snapshots of 100 bones with two attached meshes posed
 * on a 100-bone poseable mesh over a floor, as the playback's tick does it (the blend, the bone
 * map, the floor trace, the meshes on their sockets). Reports the allocations of the measured
 * frames, which a ghost whose meshes exist should not make.
 */
namespace
{
void BM_GhostPose(benchmark::State& State)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("GhostPoseBenchmark"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	FActorSpawnParameters Params;
	Params.bDeferConstruction = true;
	const FTransform Ground(FVector(0.f, 0.f, -70.f));
	ABenchmarkFloor* Floor = World->SpawnActor<ABenchmarkFloor>(ABenchmarkFloor::StaticClass(), Ground, Params);
	// The extent has to be set before FinishSpawning, because InitBoxExtent does not update a box
	// that is already registered. With the centre at -70 and a half height of 50, the floor's top
	// lies at -20.
	Floor->Box->InitBoxExtent(FVector(5000.f, 5000.f, 50.f));
	Floor->FinishSpawning(Ground);
	USkeletalMesh* Skeleton = NewObject<USkeletalMesh>(Floor);
	FSocialGhostReplay Replay;
	Replay.Version = FSocialGhostReplay::CurrentVersion;
	for (int32 Bone = 0; Bone < 100; ++Bone)
	{
		const FName Name(*FString::Printf(TEXT("bone_%d"), Bone));
		// One long chain: bone_0 has parent -1 and is the root, and every other bone hangs 2 units
		// from the one before it.
		Skeleton->Bones.Add(FMeshBoneInfo{Name, Bone - 1, FTransform(FVector(0.f, 0.f, 2.f))});
		Replay.BoneNames.Add(Name);
	}
	UStaticMesh* Gun = NewObject<UStaticMesh>(Floor, TEXT("BenchmarkGun"));
	UStaticMesh* Sword = NewObject<UStaticMesh>(Floor, TEXT("BenchmarkSword"));
	for (int32 Frame = 0; Frame < 240; ++Frame)
	{
		FSocialGhostReplaySnapshot& Snapshot = Replay.Snapshots.AddDefaulted_GetRef();
		Snapshot.Timestamp = Frame / 60.0;
		Snapshot.RootTransform.SetTranslation(FVector(5.f * Frame, 0.f, 0.f));
		for (int32 Bone = 0; Bone < 100; ++Bone)
		{
			// Adding the bone's index shifts its phase, so the bones differ from one another and
			// turn between snapshots, which gives the blend real rotations to work on.
			Snapshot.BoneTransforms.Add(FTransform(FQuat(FVector(1.f, 0.f, 0.f), 0.4f * FMath::Sin(Frame * 0.2f + Bone)), FVector(0.f, 0.f, 2.f)));
		}
		for (const UStaticMesh* Held : {Gun, Sword})
		{
			FSocialGhostReplaySnapshotAttachedMesh& Attached = Snapshot.AttachedMeshes.AddDefaulted_GetRef();
			Attached.MeshName = Held->GetPathName();
			Attached.SocketName = Held == Gun ? TEXT("bone_40") : TEXT("bone_60");
		}
	}
	APlaybackBenchmarkFigure* Figure = World->SpawnActor<APlaybackBenchmarkFigure>();
	Figure->Mesh->SetSkinnedAssetAndUpdate(Skeleton);
	USocialGhostPlaybackComponent* Playback = Figure->Playback;
	Playback->SourceMesh = Figure->Mesh;
	Playback->SetReplay(Replay, FTransform::Identity);
	// Keyed by the same path name that the snapshots store as MeshName, so the playback can find
	// these meshes, which exist only in memory.
	Playback->LoadedAssets.Add(Gun->GetPathName(), Gun);
	Playback->LoadedAssets.Add(Sword->GetPathName(), Sword);
	// The replay lasts just under four seconds (239 / 60), far less than a long measurement plays,
	// so it has to start over.
	Playback->SetLooping(true);
	Playback->Play();
	constexpr float Frame = 1.f / 60.f;
	for (int32 Warm = 0; Warm < 60; ++Warm)
	{
		Playback->TickComponent(Frame, LEVELTICK_All, nullptr);
	}
	// Without both meshes the frames would be cheaper than the ones meant to be measured.
	if (Playback->AttachedMeshes.Num() != 2)
	{
		State.SkipWithError("the two attached meshes were not shown");
	}
	AllocationCounter::Start();
	int64 Frames = 0;
	for (auto _ : State)
	{
		Playback->TickComponent(Frame, LEVELTICK_All, nullptr);
		++Frames;
	}
	const int64 Allocations = AllocationCounter::Stop();
	// The cast comes before the division, so one allocation in four frames shows as 0.25 and not
	// as 0.
	State.counters["allocations_per_frame"] = Frames > 0 ? static_cast<double>(Allocations) / Frames : 0.0;
	World->DestroyWorld(false);
}
BENCHMARK(BM_GhostPose)->Unit(benchmark::kMicrosecond);
}
