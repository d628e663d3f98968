/*
 * Runs a net driver over the link: each poll takes the packets queued for this end, and replies
 * and new client connections go out through the same link.
 */
#include "Net/InProcessNetDriver.h"

#include "Net/InProcessNetConnection.h"
#include "Private/Net/InProcessNetLink.h"

void UInProcessNetDriver::PollIncoming()
{
	if (!Link.IsValid())
	{
		return;
	}
	if (IsServer())
	{
		Link->DeliverToServer(this);
	}
	else
	{
		Link->DeliverToClient(this, ClientAddress);
	}
}

void UInProcessNetDriver::SendDatagram(const FNetAddress& To, const uint8* Data, int32 Count)
{
	if (Link.IsValid())
	{
		// Only the address picks the client, as the link has no ports.
		Link->Send(FInProcessNetLink::EDirection::ToClient, To.Address, Data, Count);
	}
}

UNetConnection* UInProcessNetDriver::CreateClientConnection(const FNetAddress& Address)
{
	UInProcessNetConnection* Connection = NewObject<UInProcessNetConnection>(this);
	Connection->Link = Link;
	// Connections made here are a server's, so they send towards the client.
	Connection->Direction = static_cast<int32>(FInProcessNetLink::EDirection::ToClient);
	Connection->Address = Address.Address;
	return Connection;
}
