/*
 * Times a ghost replay's conversion to and from bytes, and how cheaply damaged bytes are turned
 * down. MakeReplay builds the moving body that BM_ReplaySerialize writes or reads, with the
 * benchmark's range choosing the direction. BM_ReplayRejectCrafted serialises an empty object,
 * overwrites one count, compresses the result and hands it to the same SetSerializedData entry
 * points that take real data.
 */
#include "AllocationCounter.h"
#include "CoreMinimal.h"
#include "CorvainHelperLibrary.h"
#include "Game/Social/SocialCorpseScore.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Serialization/MemoryWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

/*
 * A ghost replay to bytes and back (240 snapshots of 100 bones, two attached meshes each: eight
 * seconds at the fastest sampling; range 2 the form alone, without the compression), and the refusal of crafted bytes whose counts claim 2 GiB,
 * with the largest single allocation of a refusal.
 */
namespace
{
FSocialGhostReplay MakeReplay()
{
	FSocialGhostReplay Replay;
	Replay.RoomId = 1234;
	for (int32 Bone = 0; Bone < 100; ++Bone)
	{
		Replay.BoneNames.Add(FName(*FString::Printf(TEXT("bone_%d"), Bone)));
	}
	for (int32 Index = 0; Index < 240; ++Index)
	{
		const float T = Index / 30.f;
		FSocialGhostReplaySnapshot Snapshot;
		Snapshot.Timestamp = Index / 30.0;
		Snapshot.RootTransform = FTransform(FQuat(FVector(0.f, 0.f, 1.f), T), FVector(200.f * T, 0.f, 0.f));
		for (int32 Bone = 0; Bone < 100; ++Bone)
		{
			// The angle depends on both time and bone, so neither neighbouring bones nor
			// successive snapshots simply repeat each other.
			Snapshot.BoneTransforms.Add(FTransform(FQuat(FVector(1.f, 0.f, 0.f), 0.3f * std::sin(T + Bone)), FVector(Bone, 5.f * std::cos(T), 2.f)));
		}
		for (const TCHAR* Socket : {TEXT("hand_r"), TEXT("back")})
		{
			FSocialGhostReplaySnapshotAttachedMesh Mesh;
			Mesh.SocketName = Socket;
			Mesh.MeshName = TEXT("/Game/Weapons/Rifle");
			Snapshot.AttachedMeshes.Add(Mesh);
		}
		Replay.Snapshots.Add(Snapshot);
	}
	return Replay;
}

void BM_ReplaySerialize(benchmark::State& State)
{
	const bool bToBytes = State.range(0) == 0;
	FSocialGhostReplay Replay = MakeReplay();
	// Built once ahead of the loop, so reading back times only the read.
	const TArray<uint8> Bytes = Replay.GetSerializedData();
	for (auto _ : State)
	{
		if (State.range(0) == 2)
		{
			TArray<uint8> Raw;
			FMemoryWriter Writer(Raw, true);
			Replay.Serialize(Writer);
			benchmark::DoNotOptimize(Raw.Num());
		}
		else if (bToBytes)
		{
			// Without this, a pass could be handed the bytes kept from the call before the loop
			// instead of building them.
			Replay.InvalidateSerializedData();
			benchmark::DoNotOptimize(Replay.GetSerializedData().Num());
		}
		else
		{
			FSocialGhostReplay Read;
			benchmark::DoNotOptimize(Read.SetSerializedData(Bytes));
		}
	}
	State.SetLabel(State.range(0) == 2 ? "the form alone, uncompressed" : bToBytes ? "to bytes" : "back");
	// The size comes from GetSerializedData in all three ranges, so range 2 does not report the
	// length of Raw here.
	State.counters["bytes"] = static_cast<double>(Bytes.Num());
}
BENCHMARK(BM_ReplaySerialize)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Range 0: a replay claiming 2 GiB of snapshots; 1: of curses; 2: a corpse container claiming
// 2 GiB of corpses.
void BM_ReplayRejectCrafted(benchmark::State& State)
{
	const int32 Case = static_cast<int32>(State.range(0));
	TArray<uint8> Raw;
	if (Case < 2)
	{
		FSocialGhostReplay Empty;
		FMemoryWriter Writer(Raw, true);
		Empty.Serialize(Writer);
		const int32 Claim = 0x7FFFFFFF;
		// The offsets hold for an empty replay as Serialize lays it out now: a field added or
		// resized ahead of a count moves it. memcpy also copes with offset 50, which is not a
		// multiple of four.
		std::memcpy(Raw.GetData() + (Case == 0 ? 16 : 50), &Claim, 4);
	}
	else
	{
		FSocialCorpseScore Empty;
		Empty.Version = FSocialCorpseScore::CurrentVersion;
		FMemoryWriter Writer(Raw, true);
		Empty.Serialize(true, Writer, false);
		const int32 Claim = 0x7FFFFFFF;
		std::memcpy(Raw.GetData() + 4, &Claim, 4);
	}
	TArray<uint8> Bytes;
	// Compressing after the overwrite keeps the container well formed, so the false count gets
	// past decompression and is met by the reader itself.
	UCorvainHelperLibrary::CompressBuffer(Raw, Bytes);
	int64 Largest = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		bool bRead = false;
		if (Case < 2)
		{
			FSocialGhostReplay Read;
			bRead = Read.SetSerializedData(Bytes);
		}
		else
		{
			FSocialCorpseScore Read;
			bRead = Read.SetSerializedData(true, Bytes, false);
		}
		AllocationCounter::Stop();
		// The largest over all passes is kept, so one pass that allocates for the claimed count
		// shows up.
		Largest = FMath::Max(Largest, AllocationCounter::LargestAllocation());
		if (bRead)
		{
			State.SkipWithError("crafted bytes were read");
		}
	}
	State.counters["largest_alloc"] = static_cast<double>(Largest);
}
BENCHMARK(BM_ReplayRejectCrafted)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
}
