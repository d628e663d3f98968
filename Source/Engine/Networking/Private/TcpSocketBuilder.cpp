/*
 * Creates a stream socket and applies the builder's options in a fixed order: reuse, linger and
 * buffer sizes come before the bind, and the bind before the listen. The first step that fails
 * ends the work and the socket is destroyed, so the caller gets a fully configured socket or null.
 */
#include "Common/TcpSocketBuilder.h"

#include "IPAddress.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

DEFINE_LOG_CATEGORY(LogNetworking);

bool FTcpSocketBuilder::Configure(FSocket& Socket) const
{
	if (!bPortInRange)
	{
		return false;
	}
	if (bReusable && !Socket.SetReuseAddr(true))
	{
		return false;
	}
	if (!Socket.SetLinger(bLinger, LingerTimeout))
	{
		return false;
	}
	int32 Granted = 0;
	// A size of 0 skips the call and leaves the socket's default.
	if (ReceiveBufferSize != 0 && !Socket.SetReceiveBufferSize(ReceiveBufferSize, Granted))
	{
		return false;
	}
	if (SendBufferSize != 0 && !Socket.SetSendBufferSize(SendBufferSize, Granted))
	{
		return false;
	}
	if (bBound && !Socket.Bind(*BoundEndpoint.ToInternetAddr()))
	{
		return false;
	}
	if (bListen && !Socket.Listen(Backlog))
	{
		return false;
	}
	return Socket.SetNonBlocking(!bBlocking);
}

FSocket* FTcpSocketBuilder::Build() const
{
	ISocketSubsystem* Sockets = ISocketSubsystem::Get();
	FSocket* Socket = Sockets ? Sockets->CreateSocket(NAME_Stream, Description) : nullptr;
	if (Socket && !Configure(*Socket))
	{
		Sockets->DestroySocket(Socket);
		Socket = nullptr;
	}
	if (!Socket)
	{
		UE_LOG(LogNetworking, Warning, TEXT("FTcpSocketBuilder: Failed to create the socket %s as configured"), *Description);
	}
	return Socket;
}
