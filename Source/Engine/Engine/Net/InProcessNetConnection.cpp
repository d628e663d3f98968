#include "Net/InProcessNetConnection.h"

#include "Net/InProcessNetLink.h"

void UInProcessNetConnection::LowLevelSend(const uint8* Data, int32 CountBytes)
{
	if (Link.IsValid())
	{
		Link->Send(static_cast<FInProcessNetLink::EDirection>(Direction), Data, CountBytes);
	}
}

FString UInProcessNetConnection::LowLevelGetRemoteAddress() const
{
	return Direction == 0 ? TEXT("in-process client") : TEXT("in-process server");
}
