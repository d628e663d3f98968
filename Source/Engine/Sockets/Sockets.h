#pragma once

#include "CoreMinimal.h"
#include "SocketTypes.h"

class FInternetAddr;

// One socket of the platform. Datagram sockets send and receive whole datagrams; the stream
// calls answer false on them (and on every socket until streams exist).
class SOCKETS_API FSocket
{
public:
	FSocket(ESocketType InSocketType, const FString& InDescription)
		: SocketType(InSocketType)
		, Description(InDescription)
	{
	}
	virtual ~FSocket() = default;

	virtual bool Close() = 0;
	virtual bool Bind(const FInternetAddr& Addr) = 0;
	virtual bool SetNonBlocking(bool bIsNonBlocking = true) = 0;
	virtual bool SetBroadcast(bool bAllowBroadcast = true) = 0;
	virtual bool SetReuseAddr(bool bAllowReuse = true) = 0;
	// Whether a datagram waits; PendingDataSize is its size (or the buffered bytes of a stream).
	virtual bool HasPendingData(uint32& PendingDataSize) = 0;
	// Sends one datagram; BytesSent is what the platform took.
	virtual bool SendTo(const uint8* Data, int32 Count, int32& BytesSent, const FInternetAddr& Destination) = 0;
	// Reads one datagram of at most BufferSize bytes (a longer one is cut there: BytesRead tells
	// what was kept); false with BytesRead 0 when nothing waits on a non-blocking socket.
	virtual bool RecvFrom(uint8* Data, int32 BufferSize, int32& BytesRead, FInternetAddr& Source) = 0;
	// The address the socket is bound to.
	virtual void GetAddress(FInternetAddr& OutAddr) = 0;
	virtual int32 GetPortNo() = 0;

	// Streams.
	virtual bool Connect(const FInternetAddr& Addr) { return false; }
	virtual bool Listen(int32 MaxBacklog) { return false; }
	virtual FSocket* Accept(const FString& InSocketDescription) { return nullptr; }
	virtual bool Send(const uint8* Data, int32 Count, int32& BytesSent) { BytesSent = 0; return false; }
	virtual bool Recv(uint8* Data, int32 BufferSize, int32& BytesRead) { BytesRead = 0; return false; }

	ESocketType GetSocketType() const { return SocketType; }
	const FString& GetDescription() const { return Description; }

private:
	ESocketType SocketType;
	FString Description;
};
