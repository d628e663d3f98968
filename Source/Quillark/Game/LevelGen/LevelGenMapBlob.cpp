/*
 * Turns a finished map into a compact byte blob and back again. Write streams the map through a
 * per-struct hook, compresses the payload and puts a header in front; Read checks that header,
 * inflates the payload, streams it into the map through the same hook and finally checks the
 * indexes. The hook, SerializeRoomRecord, serves both directions, so the order of its archive
 * calls is the format itself, and reordering them makes stored blobs unreadable. One FReadState
 * follows a whole read, holding the descriptions loaded so far and whether one was missing.
 */
#include "LevelGenMapBlob.h"

#include "CorvainBigEndian.h"
#include "CorvainHelperLibrary.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Math/Matrix.h"
#include "Misc/Compression.h"
#include "Serialization/Archive.h"
#include "UObject/Class.h"

namespace
{
	const TCHAR* const RoomPathPrefix = TEXT("/Game/");

	// The archive's own forms write float by float; these write the same little-endian bytes in
	// one call, since a map holds hundreds of matrices and transforms.
	static_assert(sizeof(FMatrix::M) == 16 * sizeof(float), "a matrix is 16 floats, row by row");

	void SerializeMatrixWhole(FArchive& Ar, FMatrix& Matrix)
	{
		// A swapping archive must reverse the bytes of each float separately, which one raw block
		// write would not do.
		if (Ar.IsByteSwapping())
		{
			Ar << Matrix;
			return;
		}
		Ar.Serialize(&Matrix.M[0][0], sizeof(Matrix.M));
	}

	// Rotation (X, Y, Z, W), translation, then scale.
	void SerializeTransformWhole(FArchive& Ar, FTransform& Transform)
	{
		if (Ar.IsByteSwapping())
		{
			Ar << Transform;
			return;
		}
		const FQuat& Q = Transform.GetRotation();
		const FVector& T = Transform.GetTranslation();
		const FVector& S = Transform.GetScale3D();
		// The ten floats are copied out because the transform's memory layout is not this packed
		// 40-byte form.
		float Floats[10] = {Q.X, Q.Y, Q.Z, Q.W, T.X, T.Y, T.Z, S.X, S.Y, S.Z};
		Ar.Serialize(Floats, sizeof(Floats));
		// After a failed read the floats mean nothing, so the transform keeps its old value.
		if (Ar.IsLoading() && !Ar.IsError())
		{
			Transform.SetRotation(FQuat(Floats[0], Floats[1], Floats[2], Floats[3]));
			Transform.SetTranslation(FVector(Floats[4], Floats[5], Floats[6]));
			Transform.SetScale3D(FVector(Floats[7], Floats[8], Floats[9]));
		}
	}

	void SerializeRoomTags(FArchive& Ar, TSet<FName>& Tags)
	{
		int32 Count = Tags.Num();
		Ar << Count;
		if (Ar.IsSaving())
		{
			for (const FName& Tag : Tags)
			{
				FString Text = Tag.ToString();
				Ar << Text;
			}
			return;
		}
		Tags.Empty();
		// Each tag takes at least the four bytes of its length.
		if (Count < 0 || (int64)Count * 4 > Ar.TotalSize() - Ar.Tell())
		{
			Ar.SetError();
			return;
		}
		for (int32 Index = 0; Index < Count && !Ar.IsError(); ++Index)
		{
			FString Text;
			Ar << Text;
			Tags.Add(FName(Text));
		}
	}

	// Only room descriptions of the game's content: a path from outside names nothing else.
	ULevelGenRoomInfo* LoadRoomFromRecord(const FString& RoomPath, FLevelGenMapBlob::FReadState& ReadState)
	{
		// A room saved without a description has an empty path, which also fails here and so makes
		// the read report false.
		if (!RoomPath.StartsWith(RoomPathPrefix, ESearchCase::CaseSensitive))
		{
			return nullptr;
		}
		// Exact comparison: the cache never answers for a path the loader would treat otherwise.
		for (const TPair<FString, ULevelGenRoomInfo*>& Loaded : ReadState.LoadedRooms)
		{
			if (Loaded.Key.Equals(RoomPath, ESearchCase::CaseSensitive))
			{
				return Loaded.Value;
			}
		}
		ULevelGenRoomInfo* RoomInfo = LoadObject<ULevelGenRoomInfo>(nullptr, *RoomPath);
		// A failed load is remembered too, so a missing description is tried once per read however
		// many rooms name it.
		ReadState.LoadedRooms.Add({RoomPath, RoomInfo});
		return RoomInfo;
	}
}

bool FLevelGenMapBlob::SerializeRoomRecord(FArchive& Ar, void* Value, UStruct* Struct, const ULevelGenMap* Map, FReadState* ReadState)
{
	// Looked up once: the hook is asked about every struct value of the stream.
	static const UStruct* const MatrixStruct = TBaseStructure<FMatrix>::Get();
	static const UStruct* const TransformStruct = TBaseStructure<FTransform>::Get();
	static const UStruct* const RoomInstanceStruct = FLevelGenMapRoomInstance::StaticStruct();
	// Matrices and transforms have no reflected members for the stream's generic rules to write:
	// door matrices and locator and object transforms would come back as identities.
	if (Struct == MatrixStruct)
	{
		SerializeMatrixWhole(Ar, *static_cast<FMatrix*>(Value));
		return true;
	}
	if (Struct == TransformStruct)
	{
		SerializeTransformWhole(Ar, *static_cast<FTransform*>(Value));
		return true;
	}
	if (Struct != RoomInstanceStruct)
	{
		// Nothing has been taken from the archive yet, so the stream's generic rules can handle
		// this struct from its start.
		return false;
	}
	FLevelGenMapRoomInstance& Instance = *static_cast<FLevelGenMapRoomInstance*>(Value);
	FString RoomPath = Instance.Room ? Instance.Room->GetPathName() : FString();
	Ar << RoomPath;
	SerializeMatrixWhole(Ar, Instance.RoomTrn);
	Ar << Instance.ParentRoom;
	SerializeRoomTags(Ar, Instance.GenerationTags);
	uint32 PackedColor = Instance.DebugColor.DWColor();
	Ar << PackedColor;
	if (!Ar.IsLoading())
	{
		return true;
	}
	// A caller without a read state gets one that lasts for this record only: nothing is cached
	// between rooms, and a failed load goes unreported.
	FReadState UnsharedState;
	FReadState& State = ReadState ? *ReadState : UnsharedState;
	// The packed value holds alpha in its top byte, then red, green and blue: 0xFF102030 gives red
	// 0x10, green 0x20, blue 0x30 and alpha 0xFF.
	Instance.DebugColor = FColor((uint8)(PackedColor >> 16), (uint8)(PackedColor >> 8), (uint8)PackedColor, (uint8)(PackedColor >> 24));
	ULevelGenRoomInfo* RoomInfo = Ar.IsError() ? nullptr : LoadRoomFromRecord(RoomPath, State);
	if (RoomInfo == nullptr)
	{
		State.bAllRoomsLoaded = false;
		// Still true, because the record's bytes are consumed and the next value starts in the
		// right place.
		return true;
	}
	if (Map)
	{
		// Needs RoomTrn already read. The matrix is passed by reference to the record's own field,
		// so SetupRoomInstance must not reset the record before using it.
		Map->SetupRoomInstance(Instance, RoomInfo, Instance.RoomTrn);
	}
	return true;
}

bool FLevelGenMapBlob::Write(ULevelGenMap* Map, TArray<uint8>& OutBlob)
{
	if (Map == nullptr)
	{
		return false;
	}
	TArray<uint8> Payload;
	UCorvainHelperLibrary::SerializeObject(Map, Payload, [Map](FArchive& Ar, void* Value, UStruct* Struct) { return SerializeRoomRecord(Ar, Value, Struct, Map, nullptr); });
	// The blob is appended, so every offset below counts from Start and bytes already in the array
	// stay as they are.
	const int32 Start = OutBlob.Num();
	const int32 Bound = FCompression::CompressMemoryBound(NAME_Zlib, Payload.Num());
	OutBlob.AddZeroed(HeaderSize + Bound);
	uint8* Header = OutBlob.GetData() + Start;
	Header[0] = Format;
	WriteBigEndian32(Header + 1, (uint32)Payload.Num());
	// Goes in as the room available and comes back as the bytes really used.
	int32 CompressedSize = Bound;
	if (!FCompression::CompressMemory(NAME_Zlib, Header + HeaderSize, CompressedSize, Payload.GetData(), Payload.Num()))
	{
		OutBlob.SetNum(Start);
		return false;
	}
	OutBlob.SetNum(Start + HeaderSize + CompressedSize);
	// The address is taken afresh, since resizing may have moved the array and left Header
	// dangling. With 100 bytes there before, the packed size lands at byte 105.
	WriteBigEndian32(OutBlob.GetData() + Start + 5, (uint32)CompressedSize);
	return true;
}

bool FLevelGenMapBlob::Read(TArrayView<const uint8> Blob, ULevelGenMap* Map)
{
	// The length test must precede the format test, which reads the first byte.
	if (Map == nullptr || Blob.Num() < HeaderSize || Blob[0] != Format)
	{
		return false;
	}
	const uint32 RawSize = ReadBigEndian32(Blob.GetData() + 1);
	const uint32 PackedSize = ReadBigEndian32(Blob.GetData() + 5);
	// Clear top bits make the casts to int32 below lossless. A blob of 109 bytes can hold at most
	// 100 packed bytes after its header.
	if ((RawSize | PackedSize) & 0x80000000u || PackedSize > (uint32)(Blob.Num() - HeaderSize))
	{
		return false;
	}
	// The sizes come from a host or a file: never allocate more than a map takes or the bytes hold.
	if (RawSize > (uint32)MaxPayloadBytes || (int64)RawSize > FCompression::GetMaximumUncompressedSize(NAME_Zlib, (int32)PackedSize))
	{
		return false;
	}
	TArray<uint8> Payload;
	Payload.SetNumZeroed((int32)RawSize);
	// Fails unless the stream inflates to exactly the raw size.
	if (!FCompression::UncompressMemory(NAME_Zlib, Payload.GetData(), (int32)RawSize, Blob.GetData() + HeaderSize, (int32)PackedSize))
	{
		return false;
	}
	FReadState ReadState;
	const bool bRead = UCorvainHelperLibrary::DeserializeObject(Map, Payload,
		[Map, &ReadState](FArchive& Ar, void* Value, UStruct* Struct) { return SerializeRoomRecord(Ar, Value, Struct, Map, &ReadState); });
	FString Reason;
	// The layout is checked only after a complete read. On false the map may already be partly
	// filled, so the caller must discard it.
	return bRead && ReadState.bAllRoomsLoaded && CheckLayout(Map, Reason);
}

bool FLevelGenMapBlob::CheckLayout(const ULevelGenMap* Map, FString& OutReason)
{
	if (Map == nullptr)
	{
		OutReason = TEXT("no map");
		return false;
	}
	const int32 NumRooms = Map->Rooms.Num();
	auto IsRoom = [NumRooms](int32 Index) { return Index >= 0 && Index < NumRooms; };
	for (int32 Index = 0; Index < NumRooms; ++Index)
	{
		const FLevelGenMapRoomInstance& Room = Map->Rooms[Index];
		// Collision lists three entries per triangle, so a count of 7 is refused while 6 or 0
		// passes.
		if (Room.Room == nullptr || (Room.ParentRoom != -1 && !IsRoom(Room.ParentRoom)) || Room.Collision.Tris.Num() % 3 != 0)
		{
			OutReason = FString::Printf(TEXT("room %d has no description, a parent %d outside the map or a broken triangle"), Index, Room.ParentRoom);
			return false;
		}
	}
	for (int32 Index = 0; Index < Map->UsedDoors.Num(); ++Index)
	{
		const FLevelGenMapDoorInstance& Door = Map->UsedDoors[Index];
		// A connection needs a real room at both ends, so -1 is refused here, unlike for a parent
		// or a referred room.
		if (!IsRoom(Door.RoomIndex) || !IsRoom(Door.RoomIndexDest))
		{
			OutReason = FString::Printf(TEXT("used door %d joins rooms %d and %d of %d"), Index, Door.RoomIndex, Door.RoomIndexDest, NumRooms);
			return false;
		}
	}
	for (const TArray<FLevelGenMapDoorInstance>* Doors : {&Map->OpenDoors, &Map->ClosedDoors})
	{
		for (const FLevelGenMapDoorInstance& Door : *Doors)
		{
			if (!IsRoom(Door.RoomIndex))
			{
				OutReason = FString::Printf(TEXT("a door belongs to room %d of %d"), Door.RoomIndex, NumRooms);
				return false;
			}
		}
	}
	for (int32 Index = 0; Index < Map->Locators.Num(); ++Index)
	{
		const FLevelGenMapLocatorInstance& Locator = Map->Locators[Index];
		if (!IsRoom(Locator.RoomIndex) || (Locator.ReferredRoomIndex != -1 && !IsRoom(Locator.ReferredRoomIndex)))
		{
			OutReason = FString::Printf(TEXT("locator %d is in room %d and refers to room %d of %d"), Index, Locator.RoomIndex, Locator.ReferredRoomIndex, NumRooms);
			return false;
		}
	}
	return true;
}
