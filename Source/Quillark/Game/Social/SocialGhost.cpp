#include "Game/Social/SocialGhost.h"

ASocialGhost::ASocialGhost()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ASocialGhost::SetReplay(const TArray<uint8>& Bytes, const FTransform& RootTransform, bool bPreview)
{
	ReplayData = Bytes;
	ReplayRootTransform = RootTransform;
	ReplayDataLength = static_cast<uint32>(Bytes.Num());
	bPreviewPlayback = bPreview;
}
