#include "CorvainHelperLibrary.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <cstddef>
#include <cstdint>

/*
 * Another player's ghost replay, as its bytes arrive: the form before compression (the first
 * byte 1 sends the rest through the compression container instead, and reads its stated version
 * as a refused corpse is marked). A refused form leaves
 * the replay as it was; an accepted one, written and read again, reads back to the same
 * snapshots, names and unquantised values (quantised ones may move by a step: the form truncates).
 */
namespace
{
	TArray<uint8> Write(FSocialGhostReplay& Replay)
	{
		TArray<uint8> Raw;
		FMemoryWriter Writer(Raw, true);
		Replay.Serialize(Writer);
		return Raw;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size > 256 * 1024)
	{
		return 0;
	}
	FSocialGhostReplay Replay;
	Replay.RoomId = 77;
	if (Size > 0 && Data[0] == 1)
	{
		const TArray<uint8> Bytes(Data, int32(Size));
		// The version a refused corpse is marked with; an accepted replay states the current one.
		const int32 Stated = FSocialGhostReplay::ReadVersion(Bytes);
		if (Replay.SetSerializedData(Bytes) && Stated != FSocialGhostReplay::CurrentVersion)
		{
			__builtin_trap();
		}
		return 0;
	}
	const TArray<uint8> Bytes(Data, int32(Size));
	FMemoryReader Reader(Bytes, false);
	if (!Replay.Serialize(Reader))
	{
		if (Replay.RoomId != 77 || !Replay.Snapshots.IsEmpty())
		{
			__builtin_trap();
		}
		return 0;
	}
	const TArray<uint8> Once = Write(Replay);
	FSocialGhostReplay Again;
	FMemoryReader AgainReader(Once, false);
	if (!Again.Serialize(AgainReader) || Again.Snapshots.Num() != Replay.Snapshots.Num() || Again.BoneNames != Replay.BoneNames ||
		Again.RoomId != Replay.RoomId || Again.Biome != Replay.Biome || Again.CauseOfDeath != Replay.CauseOfDeath || !(Again.InventoryState == Replay.InventoryState))
	{
		__builtin_trap();
	}
	for (int32 Index = 0; Index < Replay.Snapshots.Num(); ++Index)
	{
		const FSocialGhostReplaySnapshot& A = Replay.Snapshots[Index];
		const FSocialGhostReplaySnapshot& B = Again.Snapshots[Index];
		if (A.Timestamp != B.Timestamp || A.Flags != B.Flags || A.AttachedMeshes.Num() != B.AttachedMeshes.Num() || A.BoneTransforms.Num() != B.BoneTransforms.Num() ||
			!A.RootTransform.Equals(B.RootTransform, 0.f))
		{
			__builtin_trap();
		}
		for (int32 Mesh = 0; Mesh < A.AttachedMeshes.Num(); ++Mesh)
		{
			if (A.AttachedMeshes[Mesh].SocketName != B.AttachedMeshes[Mesh].SocketName || A.AttachedMeshes[Mesh].MeshName != B.AttachedMeshes[Mesh].MeshName)
			{
				__builtin_trap();
			}
		}
	}
	return 0;
}
