/*
 * Sends a connection's packets through the IP driver's socket to the stored peer; with another
 * kind of driver they are dropped.
 */
#include "Net/IpConnection.h"

#include "Net/IpNetDriver.h"

void UIpConnection::LowLevelSend(const uint8* Data, int32 CountBytes)
{
	if (UIpNetDriver* IpDriver = Cast<UIpNetDriver>(Driver))
	{
		IpDriver->SendTo(RemoteAddress, RemotePort, Data, CountBytes);
	}
}

FString UIpConnection::LowLevelGetRemoteAddress() const
{
	return GetRemoteNetAddress().ToString();
}
