#include "GameFramework/OnlineSession.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"

void UOnlineSession::HandleDisconnect(UWorld* World, UNetDriver* NetDriver)
{
	// The world's own game mode (a host, or a client still in a world of its own while it joins)
	// has the next word; a client world has none.
	if (AGameModeBase* GameMode = World != nullptr ? World->GetAuthGameMode() : nullptr)
	{
		GameMode->HandleDisconnect(World, NetDriver);
		return;
	}
	if (GEngine != nullptr)
	{
		GEngine->HandleDisconnectDefault(World, NetDriver);
	}
}
