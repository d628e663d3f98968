/*
 * Converts an address and port pair to and from text and the socket layer's address objects,
 * leaving all numeric reading to that layer.
 */
#include "Interfaces/IPv4/IPv4Endpoint.h"

#include "IPAddress.h"
#include "SocketSubsystem.h"

const FIPv4Endpoint FIPv4Endpoint::Any(FIPv4Address(0u), 0);

FIPv4Endpoint::FIPv4Endpoint(const FInternetAddr& InAddr)
	: Port(static_cast<uint16>(InAddr.GetPort()))
{
	InAddr.GetIp(Address.Value);
}

bool FIPv4Endpoint::Parse(const FString& EndpointString, FIPv4Endpoint& OutEndpoint)
{
	// The reverse of the address parser's test: here the colon is required, because an endpoint
	// needs its port.
	if (!EndpointString.Contains(TEXT(":")))
	{
		return false;
	}
	TSharedRef<FInternetAddr> Addr = ISocketSubsystem::Get()->CreateInternetAddr();
	bool bValid = false;
	Addr->SetIp(*EndpointString, bValid);
	if (!bValid)
	{
		return false;
	}
	// OutEndpoint is written only on success.
	OutEndpoint = FIPv4Endpoint(*Addr);
	return true;
}

TSharedRef<FInternetAddr> FIPv4Endpoint::ToInternetAddr() const
{
	return ISocketSubsystem::Get()->CreateInternetAddr(Address.Value, Port);
}

FString FIPv4Endpoint::ToString() const
{
	return FString::Printf(TEXT("%s:%u"), *Address.ToString(), static_cast<uint32>(Port));
}
