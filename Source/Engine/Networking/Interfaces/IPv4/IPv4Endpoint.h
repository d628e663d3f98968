#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IPv4/IPv4Address.h"

class FInternetAddr;

// An IPv4 address and a port.
struct NETWORKING_API FIPv4Endpoint
{
	FIPv4Address Address;
	uint16 Port = 0;

	FIPv4Endpoint() = default;
	FIPv4Endpoint(const FIPv4Address& InAddress, uint16 InPort)
		: Address(InAddress)
		, Port(InPort)
	{
	}
	explicit FIPv4Endpoint(const FInternetAddr& InAddr);

	// "a.b.c.d:port"; false leaves OutEndpoint unchanged.
	static bool Parse(const FString& EndpointString, FIPv4Endpoint& OutEndpoint);

	// A socket-subsystem address of this endpoint.
	TSharedRef<FInternetAddr> ToInternetAddr() const;
	FString ToString() const;
	bool operator==(const FIPv4Endpoint& Other) const { return Address == Other.Address && Port == Other.Port; }
	bool operator!=(const FIPv4Endpoint& Other) const { return !(*this == Other); }

	static const FIPv4Endpoint Any;
};
