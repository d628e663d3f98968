#include "Game/Player/PlayerHUDInfo.h"

#include "Game/Player/BasePlayerCharacter.h"

void UPlayerHUDInfo::SetRemotePlayer(ABasePlayerCharacter* RemotePlayer)
{
	RemotePlayerCharacter = RemotePlayer;
}
