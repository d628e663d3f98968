#pragma once

#include "CoreMinimal.h"
#include "SocketTypes.h"

class FInternetAddr;

// One socket of the platform. Datagram sockets send and receive whole datagrams; stream sockets
// listen, accept, connect and carry bytes, and the stream calls answer false on datagram sockets.
// Every call reports failure by its result (the reason in the subsystem's GetLastErrorCode): no
// call raises a signal, and only calls on a socket the caller left blocking wait.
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

	// Streams. A non-blocking Connect answers true while the connection is still being made.
	virtual bool Connect(const FInternetAddr& Addr) = 0;
	virtual bool Listen(int32 MaxBacklog) = 0;
	// Whether a connection waits in a listening socket's backlog; never waits itself.
	virtual bool HasPendingConnection(bool& bHasPendingConnection) = 0;
	// The next waiting connection as a new socket, blocking as this one does, or
	// null. The caller gives it back through the subsystem's DestroySocket.
	virtual FSocket* Accept(const FString& InSocketDescription) = 0;
	virtual FSocket* Accept(FInternetAddr& OutAddr, const FString& InSocketDescription) = 0;
	// BytesSent is what the platform took, which may be less than Count. A peer that has gone
	// fails the call (and the socket reads as SCS_ConnectionError from then on).
	virtual bool Send(const uint8* Data, int32 Count, int32& BytesSent) = 0;
	// At most BufferSize bytes; false with BytesRead 0 when nothing waits on a non-blocking socket
	// or the peer has closed (SCS_ConnectionError then).
	virtual bool Recv(uint8* Data, int32 BufferSize, int32& BytesRead) = 0;
	// Waits at most WaitSeconds for the condition; false on a timeout or an error.
	virtual bool Wait(ESocketWaitConditions::Type Condition, double WaitSeconds) = 0;
	// bShouldLinger false closes at once (the default); true with Timeout > 0 lets Close wait
	// for unsent bytes that long.
	virtual bool SetLinger(bool bShouldLinger = true, int32 Timeout = 0) = 0;
	// NewSize is what the platform granted (the platform may round the request).
	virtual bool SetReceiveBufferSize(int32 Size, int32& NewSize) = 0;
	virtual bool SetSendBufferSize(int32 Size, int32& NewSize) = 0;
	virtual ESocketConnectionState GetConnectionState() = 0;
	// The connected peer's address; false when there is none.
	virtual bool GetPeerAddress(FInternetAddr& OutAddr) = 0;

	ESocketType GetSocketType() const { return SocketType; }
	const FString& GetDescription() const { return Description; }

private:
	ESocketType SocketType;
	FString Description;
};
