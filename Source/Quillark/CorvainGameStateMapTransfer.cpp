// The generated-map transfer of the game state: the host packs its finished map into a compressed
// blob, and a co-op client fetches that blob in chunks through its server relay and rebuilds the map.
#include "CorvainGameState.h"

#include "EngineUtils.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/Social/ServerRelay.h"
#include "CorvainHelperLibrary.h"
#include "Misc/Compression.h"

namespace
{
constexpr uint8 GeneratedMapFormat = 2;
constexpr int32 GeneratedMapHeaderSize = 9;

void WriteBigEndian32(uint8* Out, uint32 Value)
{
	Out[0] = (uint8)(Value >> 24);
	Out[1] = (uint8)(Value >> 16);
	Out[2] = (uint8)(Value >> 8);
	Out[3] = (uint8)Value;
}

uint32 ReadBigEndian32(const uint8* In)
{
	return ((uint32)In[0] << 24) | ((uint32)In[1] << 16) | ((uint32)In[2] << 8) | (uint32)In[3];
}

// The struct that the room-instance hook takes over; every other value is written as usual.
bool IsRoomInstanceStruct(const UStruct* Struct)
{
	return Struct == FLevelGenMapRoomInstance::StaticStruct();
}

// Writes a room instance as its room info's path, placement, parent, tags and colour; reading
// rebuilds the rest from the room info. A room info that does not load fails the read.
struct FRoomInstanceSerializer
{
	bool* bAllRoomsLoaded = nullptr;

	bool operator()(FArchive& Ar, void* Value, UStruct* Struct) const
	{
		if (!IsRoomInstanceStruct(Struct))
		{
			return false;
		}
		FLevelGenMapRoomInstance& Instance = *static_cast<FLevelGenMapRoomInstance*>(Value);
		FString RoomPath = Instance.Room ? Instance.Room->GetPathName() : FString();
		Ar << RoomPath;
		Ar << Instance.RoomTrn;
		Ar << Instance.ParentRoom;
		SerializeTags(Ar, Instance.GenerationTags);
		uint32 PackedColor = Instance.DebugColor.DWColor();
		Ar << PackedColor;
		if (Ar.IsLoading())
		{
			Instance.DebugColor = FColor((uint8)(PackedColor >> 16), (uint8)(PackedColor >> 8), (uint8)PackedColor, (uint8)(PackedColor >> 24));
			ULevelGenRoomInfo* RoomInfo = RoomPath.IsEmpty() || Ar.IsError() ? nullptr : LoadObject<ULevelGenRoomInfo>(nullptr, *RoomPath);
			if (RoomInfo == nullptr && bAllRoomsLoaded)
			{
				*bAllRoomsLoaded = false;
			}
			ULevelGenMap::SetupRoomInstance(Instance, RoomInfo, Instance.RoomTrn);
		}
		return true;
	}

	static void SerializeTags(FArchive& Ar, TSet<FName>& Tags)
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
};
}

void ACorvainGameState::SerializeGeneratedMap()
{
	MapDataBuffer.Empty();
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Map == nullptr || Map->MapData == nullptr)
	{
		return;
	}
	TArray<uint8> Payload;
	UCorvainHelperLibrary::SerializeObject(Map->MapData, Payload, FRoomInstanceSerializer());
	const int32 Bound = FCompression::CompressMemoryBound(NAME_Zlib, Payload.Num());
	MapDataBuffer.SetNumZeroed(GeneratedMapHeaderSize + Bound);
	MapDataBuffer[0] = GeneratedMapFormat;
	WriteBigEndian32(&MapDataBuffer[1], (uint32)Payload.Num());
	int32 CompressedSize = Bound;
	if (!FCompression::CompressMemory(NAME_Zlib, MapDataBuffer.GetData() + GeneratedMapHeaderSize, CompressedSize, Payload.GetData(), Payload.Num()))
	{
		UE_LOG(LogCorvainGameState, Error, TEXT("The generated map could not be compressed"));
		MapDataBuffer.Empty();
		return;
	}
	MapDataBuffer.SetNum(GeneratedMapHeaderSize + CompressedSize);
	WriteBigEndian32(&MapDataBuffer[5], (uint32)CompressedSize);
}

bool ACorvainGameState::DeserializeGeneratedMap(ULevelGenMap* Map)
{
	if (Map == nullptr || MapDataBuffer.Num() <= 8 || MapDataBuffer[0] != GeneratedMapFormat)
	{
		return false;
	}
	const uint32 RawSize = ReadBigEndian32(&MapDataBuffer[1]);
	const uint32 PackedSize = ReadBigEndian32(&MapDataBuffer[5]);
	if ((RawSize | PackedSize) & 0x80000000u || PackedSize > (uint32)(MapDataBuffer.Num() - GeneratedMapHeaderSize))
	{
		return false;
	}
	// The sizes come from the host: never allocate more than a map can take or the bytes can hold.
	if (RawSize > (uint32)MaxGeneratedMapPayloadBytes || (int64)RawSize > FCompression::GetMaximumUncompressedSize(NAME_Zlib, (int32)PackedSize))
	{
		return false;
	}
	TArray<uint8> Payload;
	Payload.SetNumZeroed((int32)RawSize);
	if (!FCompression::UncompressMemory(NAME_Zlib, Payload.GetData(), (int32)RawSize, MapDataBuffer.GetData() + GeneratedMapHeaderSize, (int32)PackedSize))
	{
		return false;
	}
	bool bAllRoomsLoaded = true;
	FRoomInstanceSerializer Serializer;
	Serializer.bAllRoomsLoaded = &bAllRoomsLoaded;
	const bool bRead = UCorvainHelperLibrary::DeserializeObject(Map, Payload, Serializer);
	return bRead && bAllRoomsLoaded;
}

void ACorvainGameState::DefaultTimer()
{
	Super::DefaultTimer();
	UWorld* World = GetWorld();
	if (ClientMapDataRequestState == EClientMapDataRequestState::Complete || World == nullptr)
	{
		return;
	}
	if (World->GetNetMode() != NM_Client)
	{
		ClientMapDataRequestState = EClientMapDataRequestState::Complete;
		return;
	}
	TActorIterator<ARadudLevelGenActor> LevelGen(World);
	AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this);
	if (!LevelGen || !LevelGen->IsClient() || (LevelGen->FinishedMap && LevelGen->FinishedMap->MapData) || Relay == nullptr)
	{
		return;
	}
	switch (ClientMapDataRequestState)
	{
	case EClientMapDataRequestState::Idle:
		ClientMapDataRequestState = EClientMapDataRequestState::RequestingSize;
		break;
	case EClientMapDataRequestState::RequestingSize:
		Relay->ServerGetGeneratedMapDataSize();
		break;
	case EClientMapDataRequestState::ReceivingBytes:
		if (RemainingMapBytes < 1)
		{
			ReceiveGeneratedMapData(MapDataBuffer.Num(), TArray<uint8>());
		}
		else if (MapRequestCountdown-- < 1)
		{
			RequestNextMapChunk();
		}
		break;
	default:
		break;
	}
}

void ACorvainGameState::StartLoadingGeneratedMapData(int32 NumBytes)
{
	if (ClientMapDataRequestState != EClientMapDataRequestState::RequestingSize)
	{
		return;
	}
	if (NumBytes <= 0 || NumBytes > MaxGeneratedMapDataBytes)
	{
		FailGeneratedMapTransfer(*FString::Printf(TEXT("the host announced a map of %d bytes"), NumBytes));
		return;
	}
	MapDataBuffer.Empty();
	RemainingMapBytes = NumBytes;
	MapRequestCountdown = 0;
	ClientMapDataRequestState = EClientMapDataRequestState::ReceivingBytes;
}

void ACorvainGameState::ReceiveGeneratedMapData(int32 StartOffset, const TArray<uint8>& Bytes)
{
	if (ClientMapDataRequestState != EClientMapDataRequestState::ReceivingBytes || StartOffset != MapDataBuffer.Num())
	{
		return;
	}
	if (Bytes.Num() > RemainingMapBytes)
	{
		// More than the host announced: drop it; the countdown asks for the right bytes again.
		UE_LOG(LogCorvainGameState, Warning, TEXT("Dropped a map chunk of %d bytes with only %d bytes left to come"), Bytes.Num(), RemainingMapBytes);
		return;
	}
	MapDataBuffer.Append(Bytes);
	RemainingMapBytes -= Bytes.Num();
	for (TActorIterator<ARadudLevelGenActor> It(GetWorld()); It; ++It)
	{
		if (It->IsShutDownInitiated() || !It->IsClient() || (It->FinishedMap && It->FinishedMap->MapData))
		{
			continue;
		}
		if (RemainingMapBytes <= 0)
		{
			ClientMapDataRequestState = EClientMapDataRequestState::Complete;
			ULevelGenMap* Map = NewObject<ULevelGenMap>(*It);
			if (!DeserializeGeneratedMap(Map))
			{
				FailGeneratedMapTransfer(TEXT("the host's map could not be read"));
				return;
			}
			It->SetMapDataReceivedFromServer(Map);
		}
		else if (AServerRelay::GetLocalServerRelay(this) != nullptr)
		{
			RequestNextMapChunk();
		}
	}
}

void ACorvainGameState::RequestNextMapChunk()
{
	AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this);
	if (Relay == nullptr)
	{
		return;
	}
	MapRequestCountdown = MapRequestRetryTicks;
	Relay->ServerGetGeneratedMapDataBytes(MapDataBuffer.Num(), FMath::Min(GeneratedMapChunkSize, RemainingMapBytes));
}

void ACorvainGameState::FailGeneratedMapTransfer(const TCHAR* Reason)
{
	UE_LOG(LogCorvainGameState, Error, TEXT("Generated map transfer failed: %s"), Reason);
	ClientMapDataRequestState = EClientMapDataRequestState::Complete;
	RemainingMapBytes = 0;
	MapDataBuffer.Empty();
	bMapTransferFailed = true;
	OnGeneratedMapTransferFailed.Broadcast();
}
