// What a driver still owes its peers: a host about to quit asks, and sends until nothing is owed.
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"

void UNetDriver::ForceNetUpdateOfAll()
{
	NetworkObjects.ForceUpdateOfAll();
}

bool UNetDriver::HasUndeliveredData() const
{
	if (ServerConnection != nullptr)
	{
		return ServerConnection->HasUndeliveredData();
	}
	bool bOpen = false;
	for (const UNetConnection* Connection : ClientConnections)
	{
		if (Connection != nullptr && Connection->HasUndeliveredData())
		{
			return true;
		}
		bOpen |= Connection != nullptr && !Connection->IsClosed();
	}
	// An update forced for a lost send (or a channel whose open is not acknowledged yet) goes out
	// at the next frame.
	return bOpen && NetworkObjects.HasForcedUpdates();
}
