// The generated-map transfer of the game state: the host packs its finished map into a compressed
// blob, and a co-op client fetches that blob in chunks through its server relay and rebuilds the map.
#include "CorvainGameState.h"

#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/Social/ServerRelay.h"

// Clears the buffer first, so every early exit leaves it empty instead of holding an earlier map.
void ACorvainGameState::SerializeGeneratedMap()
{
	MapDataBuffer.Empty();
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Map == nullptr || Map->MapData == nullptr)
	{
		return;
	}
	if (!FLevelGenMapBlob::Write(Map->MapData, MapDataBuffer))
	{
		UE_LOG(LogCorvainGameState, Error, TEXT("The generated map could not be compressed"));
		// Drops whatever a failed write may have left, so that no partial blob stays in the
		// buffer.
		MapDataBuffer.Empty();
	}
}

// Needs the complete buffer, so it runs only after the last chunk has been appended; false makes
// the caller fail the transfer.
bool ACorvainGameState::DeserializeGeneratedMap(ULevelGenMap* Map)
{
	return FLevelGenMapBlob::Read(MapDataBuffer, Map);
}

// Drives the client's fetch one step per timer tick. Complete ends the work for good on later
// ticks, and peers that are not clients go there at once.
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
	// The first generator still waiting for its map: a biome left behind may keep its own (a
	// level's placed one stays, map and all), and the next biome's map is for the generator the
	// transition spawned.
	TActorIterator<ARadudLevelGenActor> LevelGen(World);
	while (LevelGen && (LevelGen->IsShutDownInitiated() || (LevelGen->FinishedMap && LevelGen->FinishedMap->MapData)))
	{
		++LevelGen;
	}
	AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this);
	// Leaving the state untouched here means the next tick simply tries again.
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
		// Asked again on each tick until StartLoadingGeneratedMapData accepts an answer and moves
		// the state on.
		Relay->ServerGetGeneratedMapDataSize();
		break;
	case EClientMapDataRequestState::ReceivingBytes:
		if (RemainingMapBytes < 1)
		{
			// All bytes are in, but no generator was waiting when the last chunk came. An empty
			// chunk at the current offset passes the checks and runs the hand-over again.
			ReceiveGeneratedMapData(MapDataBuffer.Num(), TArray<uint8>());
		}
		else if (MapRequestCountdown-- < 1)
		{
			// Reached on the fourth tick after a request: the countdown is tested at 3, 2, 1 and
			// then 0.
			RequestNextMapChunk();
		}
		break;
	default:
		break;
	}
}

// Size answers outside RequestingSize are ignored, so a repeated one cannot wipe bytes already
// received.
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
	// Zero lets the next tick request the first chunk without waiting.
	MapRequestCountdown = 0;
	ClientMapDataRequestState = EClientMapDataRequestState::ReceivingBytes;
}

// Chunks must arrive in order, each starting where the buffer ends, so a duplicate caused by a
// retry is dropped. A map of 100000 bytes comes as 49152, 49152 and 1696.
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
			// Asks for the next chunk at once; the timer's countdown only covers replies that fail
			// to arrive.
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

// State and buffer are settled before the broadcast, so listeners already see the transfer as
// failed.
void ACorvainGameState::FailGeneratedMapTransfer(const TCHAR* Reason)
{
	UE_LOG(LogCorvainGameState, Error, TEXT("Generated map transfer failed: %s"), Reason);
	ClientMapDataRequestState = EClientMapDataRequestState::Complete;
	RemainingMapBytes = 0;
	MapDataBuffer.Empty();
	bMapTransferFailed = true;
	OnGeneratedMapTransferFailed.Broadcast();
}
