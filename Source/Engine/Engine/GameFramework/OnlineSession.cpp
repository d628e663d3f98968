#include "GameFramework/OnlineSession.h"

#include "Engine/Engine.h"

void UOnlineSession::HandleDisconnect(UWorld* World, UNetDriver* NetDriver)
{
	if (GEngine != nullptr)
	{
		GEngine->HandleDisconnectDefault(World, NetDriver);
	}
}
