// The relay's ghost replay pieces: a client pulls the replay of a ghost the host spawned.
#include "ServerRelay.h"

#include "Game/Social/SocialGhost.h"

void AServerRelay::ServerRequestGhostReplayChunk_Implementation(ASocialGhost* Ghost, uint32 Offset, uint32 Length)
{
	if (!IsValid(Ghost))
	{
		WarnOfRefusedCall(RefusedGhostChunkWarning, TEXT("ServerRequestGhostReplayChunk"), TEXT("no ghost"));
		return;
	}
	Ghost->ChunkRequested(Offset, Length, this);
}

void AServerRelay::MulticastChunkResponse_Implementation(ASocialGhost* Ghost, uint32 Offset, uint32 Length, const TArray<uint8>& Data)
{
	if (IsValid(Ghost) && !Ghost->HasAuthority())
	{
		Ghost->ChunkRecieved(Offset, Length, Data);
	}
}
