#include "LevelGenMapBlob.h"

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

	void WriteMapBlobBigEndian32(uint8* Out, uint32 Value)
	{
		Out[0] = (uint8)(Value >> 24);
		Out[1] = (uint8)(Value >> 16);
		Out[2] = (uint8)(Value >> 8);
		Out[3] = (uint8)Value;
	}

	uint32 ReadMapBlobBigEndian32(const uint8* In)
	{
		return ((uint32)In[0] << 24) | ((uint32)In[1] << 16) | ((uint32)In[2] << 8) | (uint32)In[3];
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
	ULevelGenRoomInfo* LoadRoomFromRecord(const FString& RoomPath)
	{
		if (!RoomPath.StartsWith(RoomPathPrefix, ESearchCase::CaseSensitive))
		{
			return nullptr;
		}
		return LoadObject<ULevelGenRoomInfo>(nullptr, *RoomPath);
	}
}

bool FLevelGenMapBlob::SerializeRoomRecord(FArchive& Ar, void* Value, UStruct* Struct, const ULevelGenMap* Map, bool* bAllRoomsLoaded)
{
	// Matrices and transforms have no reflected members for the stream's generic rules to write:
	// door matrices and locator and object transforms would come back as identities.
	if (Struct == TBaseStructure<FMatrix>::Get())
	{
		Ar << *static_cast<FMatrix*>(Value);
		return true;
	}
	if (Struct == TBaseStructure<FTransform>::Get())
	{
		Ar << *static_cast<FTransform*>(Value);
		return true;
	}
	if (Struct != FLevelGenMapRoomInstance::StaticStruct())
	{
		return false;
	}
	FLevelGenMapRoomInstance& Instance = *static_cast<FLevelGenMapRoomInstance*>(Value);
	FString RoomPath = Instance.Room ? Instance.Room->GetPathName() : FString();
	Ar << RoomPath;
	Ar << Instance.RoomTrn;
	Ar << Instance.ParentRoom;
	SerializeRoomTags(Ar, Instance.GenerationTags);
	uint32 PackedColor = Instance.DebugColor.DWColor();
	Ar << PackedColor;
	if (!Ar.IsLoading())
	{
		return true;
	}
	Instance.DebugColor = FColor((uint8)(PackedColor >> 16), (uint8)(PackedColor >> 8), (uint8)PackedColor, (uint8)(PackedColor >> 24));
	ULevelGenRoomInfo* RoomInfo = Ar.IsError() ? nullptr : LoadRoomFromRecord(RoomPath);
	if (RoomInfo == nullptr)
	{
		if (bAllRoomsLoaded)
		{
			*bAllRoomsLoaded = false;
		}
		return true;
	}
	if (Map)
	{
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
	const int32 Start = OutBlob.Num();
	const int32 Bound = FCompression::CompressMemoryBound(NAME_Zlib, Payload.Num());
	OutBlob.AddZeroed(HeaderSize + Bound);
	uint8* Header = OutBlob.GetData() + Start;
	Header[0] = Format;
	WriteMapBlobBigEndian32(Header + 1, (uint32)Payload.Num());
	int32 CompressedSize = Bound;
	if (!FCompression::CompressMemory(NAME_Zlib, Header + HeaderSize, CompressedSize, Payload.GetData(), Payload.Num()))
	{
		OutBlob.SetNum(Start);
		return false;
	}
	OutBlob.SetNum(Start + HeaderSize + CompressedSize);
	WriteMapBlobBigEndian32(OutBlob.GetData() + Start + 5, (uint32)CompressedSize);
	return true;
}

bool FLevelGenMapBlob::Read(TArrayView<const uint8> Blob, ULevelGenMap* Map)
{
	if (Map == nullptr || Blob.Num() < HeaderSize || Blob[0] != Format)
	{
		return false;
	}
	const uint32 RawSize = ReadMapBlobBigEndian32(Blob.GetData() + 1);
	const uint32 PackedSize = ReadMapBlobBigEndian32(Blob.GetData() + 5);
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
	bool bAllRoomsLoaded = true;
	const bool bRead = UCorvainHelperLibrary::DeserializeObject(Map, Payload,
		[Map, &bAllRoomsLoaded](FArchive& Ar, void* Value, UStruct* Struct) { return SerializeRoomRecord(Ar, Value, Struct, Map, &bAllRoomsLoaded); });
	return bRead && bAllRoomsLoaded;
}
