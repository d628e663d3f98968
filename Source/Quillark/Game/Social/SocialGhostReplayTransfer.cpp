// The ghost's replay: applied once its bytes are whole, and on a co-op client fetched from the
// host piece by piece (the host clamps and paces what it sends; the client takes only the next
// whole piece within the replay).
#include "Game/Social/SocialGhost.h"

#include "Engine/AssetManager.h"
#include "Engine/World.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Kismet/GameplayStatics.h"
#include "Quillark.h"

#include <cstring>

void ASocialGhost::TryApplyReplayData()
{
	if (ReplayData.IsEmpty())
	{
		return;
	}
	FSocialGhostReplay Replay;
	if (!Replay.SetSerializedData(ReplayData))
	{
		return;
	}
	PlaybackComponent->SetReplay(Replay, ReplayRootTransform);
	PlaybackComponent->SetPlayRate(bPreviewPlayback ? 1.f : 0.f);
	PlaybackComponent->SetLooping(bPreviewPlayback);
	PlaybackComponent->Play();
	PlaybackComponent->SetMeshPose(CorpseMeshComponent, static_cast<float>(PlaybackComponent->GetReplay().GetLength()), false, true);
	if (!HasAuthority())
	{
		return;
	}
	ChangeMode(bPreviewPlayback ? ESocialGhostMode::Chasing : ESocialGhostMode::WaitingForAnalyze);
	if (HasZombie())
	{
		RequestZombieLoad();
	}
}

void ASocialGhost::RequestZombieLoad()
{
	if (ZombieActor.IsNull())
	{
		return;
	}
	ZombieLoadHandle = UAssetManager::GetStreamableManager().RequestAsyncLoad(ZombieActor.ToSoftObjectPath(), FStreamableDelegate::CreateUObject(this, &ASocialGhost::SpawnZombie),
		DefaultAsyncLoadPriority, false, false, TEXT("RequestAsyncLoad SingleDelegate"));
}

bool ASocialGhost::IsFullyReplicated() const
{
	return HasActorBegunPlay() && ReplayDataRecieved >= ReplayDataLength;
}

void ASocialGhost::ChunkRequested(uint32 Offset, uint32 Length, AServerRelay* Requester)
{
	const uint32 Size = static_cast<uint32>(ReplayData.Num());
	// A range is clamped to the data; one that holds no byte of it gets no answer.
	if (Length == 0 || Offset >= Size)
	{
		WarnOfRefusedChunk(Offset, Length, TEXT("outside the replay"));
		return;
	}
	const uint32 Count = FMath::Min3(Length, Size - Offset, ChunkSize);
	if (Requester != nullptr)
	{
		FChunkWindow& Window = ChunkWindows.FindOrAdd(Requester);
		// The world's clock names the frame: it moves once a tick.
		const double Frame = GetWorld()->GetTimeSeconds();
		const double Now = UGameplayStatics::GetRealTimeSeconds(this);
		if (Window.WindowStart < 0.0 || Now < Window.WindowStart || Now - Window.WindowStart >= 1.0)
		{
			Window.WindowStart = Now;
			Window.BytesInWindow = 0;
		}
		// An honest client waits for each piece before it asks for the next: one a frame at most,
		// and the whole replay once a second.
		if (Window.LastFrame == Frame && Window.BytesInWindow > 0)
		{
			WarnOfRefusedChunk(Offset, Length, TEXT("another request while one is in flight"));
			return;
		}
		if (Window.BytesInWindow + Count > FMath::Max(Size, ChunkSize))
		{
			WarnOfRefusedChunk(Offset, Length, TEXT("more than the whole replay in a second"));
			return;
		}
		Window.LastFrame = Frame;
		Window.BytesInWindow += Count;
	}
	// A relay reaches only its owner's machine: the host's own would carry the piece to no
	// client, so it goes back on the asking client's relay.
	const TArray<uint8> Piece(ReplayData.GetData() + Offset, Count);
	if (Requester != nullptr)
	{
		Requester->MulticastChunkResponse(this, Offset, Count, Piece);
		return;
	}
	for (FConstPlayerControllerIterator It = GetWorld()->GetPlayerControllerIterator(); It; ++It)
	{
		if (AServerRelay* Relay = AServerRelay::GetPlayerControllerServerRelay(It->Get()))
		{
			Relay->MulticastChunkResponse(this, Offset, Count, Piece);
		}
	}
}

void ASocialGhost::WarnOfRefusedChunk(uint32 Offset, uint32 Length, const TCHAR* Why)
{
	UE_LOG_RATE_LIMITED(RefusedChunkWarning, UGameplayStatics::GetRealTimeSeconds(this), LogQuillark, TEXT("ServerRequestGhostReplayChunk(%u, %u) dropped on %s: %s"), Offset, Length,
		*GetName(), Why);
}

void ASocialGhost::ChunkRecieved(uint32 Offset, uint32 Length, const TArray<uint8>& Data)
{
	if (ReplayDataLength > MaxReplayDataLength)
	{
		return;
	}
	// Pieces come in order, each answering this client's or another's request: only the next
	// one, whole and within the replay, is taken.
	const uint64 End = static_cast<uint64>(Offset) + Length;
	if (Offset != ReplayDataRecieved || Length == 0 || Length != static_cast<uint32>(Data.Num()) || End > ReplayDataLength)
	{
		return;
	}
	ReplayData.SetNumZeroed(ReplayDataLength);
	std::memcpy(ReplayData.GetData() + Offset, Data.GetData(), Length);
	ReplayDataRecieved += Length;
	bChunkRequestPending = false;
	++ChunksRecieved;
	if (ReplayDataRecieved == ReplayDataLength)
	{
		UE_LOG(LogQuillark, Log, TEXT("Ghost %s: replay %u bytes received in %d pieces"), *GetName(), ReplayDataLength, ChunksRecieved);
	}
}

void ASocialGhost::TickChunkTransfer()
{
	if (ReplayDataLength > MaxReplayDataLength)
	{
		if (!bLoggedOversizedReplay)
		{
			bLoggedOversizedReplay = true;
			UE_LOG(LogQuillark, Warning, TEXT("Ghost %s: a replay of %u bytes is more than a ghost takes; it stays unshown"), *GetName(), ReplayDataLength);
		}
		return;
	}
	if (bChunkRequestPending)
	{
		return;
	}
	if (AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this))
	{
		bChunkRequestPending = true;
		Relay->ServerRequestGhostReplayChunk(this, ReplayDataRecieved, FMath::Min(ReplayDataLength - ReplayDataRecieved, ChunkSize));
	}
}
