#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"

class FSocket;

NETWORKING_API DECLARE_LOG_CATEGORY_EXTERN(LogNetworking, Log, All);

// Builds a TCP socket as configured, step by step. Any step that fails gives no socket: Build
// logs "FTcpSocketBuilder: Failed to create the socket <description> as configured", closes what
// it opened and returns null.
class NETWORKING_API FTcpSocketBuilder
{
public:
	explicit FTcpSocketBuilder(const FString& InDescription)
		: Description(InDescription)
	{
	}

	FTcpSocketBuilder AsBlocking()
	{
		bBlocking = true;
		return *this;
	}
	FTcpSocketBuilder AsNonBlocking()
	{
		bBlocking = false;
		return *this;
	}
	FTcpSocketBuilder AsReusable()
	{
		bReusable = true;
		return *this;
	}
	FTcpSocketBuilder BoundToAddress(const FIPv4Address& Address)
	{
		BoundEndpoint = FIPv4Endpoint(Address, BoundEndpoint.Port);
		bBound = true;
		return *this;
	}
	FTcpSocketBuilder BoundToEndpoint(const FIPv4Endpoint& Endpoint)
	{
		BoundEndpoint = Endpoint;
		bBound = true;
		return *this;
	}
	FTcpSocketBuilder BoundToPort(int32 Port)
	{
		BoundEndpoint = FIPv4Endpoint(BoundEndpoint.Address, static_cast<uint16>(Port));
		bBound = true;
		bPortInRange = Port >= 0 && Port <= 65535;
		return *this;
	}
	FTcpSocketBuilder Listening(int32 MaxBacklog)
	{
		Backlog = MaxBacklog;
		bListen = true;
		return *this;
	}
	FTcpSocketBuilder WithReceiveBufferSize(int32 SizeInBytes)
	{
		ReceiveBufferSize = SizeInBytes;
		return *this;
	}
	FTcpSocketBuilder WithSendBufferSize(int32 SizeInBytes)
	{
		SendBufferSize = SizeInBytes;
		return *this;
	}
	FTcpSocketBuilder Lingering(int32 Timeout)
	{
		bLinger = true;
		LingerTimeout = Timeout;
		return *this;
	}

	// The socket, or null (logged). The caller gives it back through the socket subsystem's
	// DestroySocket.
	FSocket* Build() const;

private:
	bool Configure(FSocket& Socket) const;

	FString Description;
	FIPv4Endpoint BoundEndpoint = FIPv4Endpoint::Any;
	int32 Backlog = 1;
	int32 ReceiveBufferSize = 0;
	int32 SendBufferSize = 0;
	int32 LingerTimeout = 0;
	bool bBlocking = false;
	bool bBound = false;
	bool bListen = false;
	bool bLinger = false;
	bool bReusable = false;
	bool bPortInRange = true;
};
