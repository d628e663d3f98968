/*
 * Puts a connection's outgoing packets into the shared link's queue for its direction, and names
 * the far end for display.
 */
#include "Net/InProcessNetConnection.h"

#include "Private/Net/InProcessNetLink.h"

void UInProcessNetConnection::LowLevelSend(const uint8* Data, int32 CountBytes)
{
	if (Link.IsValid())
	{
		Link->Send(static_cast<FInProcessNetLink::EDirection>(Direction), Address, Data, CountBytes);
	}
}

FString UInProcessNetConnection::LowLevelGetRemoteAddress() const
{
	// The name is the receiver's: direction 1 sends to the server.
	if (Direction != 0)
	{
		return TEXT("in-process server");
	}
	return Address == FInProcessNetLink::FirstClientAddress ? FString(TEXT("in-process client")) : FString::Printf(TEXT("in-process client %u"), Address);
}
