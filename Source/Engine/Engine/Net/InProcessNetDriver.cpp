#include "Net/InProcessNetDriver.h"

#include "Net/InProcessNetLink.h"

void UInProcessNetDriver::PollIncoming()
{
	if (!Link.IsValid())
	{
		return;
	}
	UNetConnection* Receiver = IsServer() ? (ClientConnections.IsEmpty() ? nullptr : ClientConnections[0]) : ServerConnection;
	Link->Deliver(static_cast<FInProcessNetLink::EDirection>(IncomingDirection), Receiver);
}
