#pragma once

#include "Sockets.h"

#include <atomic>

class FSocketSubsystemPosix;
struct sockaddr_in;

// A BSD socket: the descriptor and the subsystem that records its errors.
class FSocketPosix final : public FSocket
{
public:
	FSocketPosix(int InDescriptor, ESocketType InSocketType, const FString& InDescription, FSocketSubsystemPosix& InSubsystem);
	virtual ~FSocketPosix() override;

	virtual bool Close() override;
	virtual bool Bind(const FInternetAddr& Addr) override;
	virtual bool SetNonBlocking(bool bIsNonBlocking) override;
	virtual bool SetBroadcast(bool bAllowBroadcast) override;
	virtual bool SetReuseAddr(bool bAllowReuse) override;
	virtual bool HasPendingData(uint32& PendingDataSize) override;
	virtual bool SendTo(const uint8* Data, int32 Count, int32& BytesSent, const FInternetAddr& Destination) override;
	virtual bool RecvFrom(uint8* Data, int32 BufferSize, int32& BytesRead, FInternetAddr& Source) override;
	virtual void GetAddress(FInternetAddr& OutAddr) override;
	virtual int32 GetPortNo() override;
	virtual bool Connect(const FInternetAddr& Addr) override;
	virtual bool Listen(int32 MaxBacklog) override;
	virtual bool HasPendingConnection(bool& bHasPendingConnection) override;
	virtual FSocket* Accept(const FString& InSocketDescription) override;
	virtual FSocket* Accept(FInternetAddr& OutAddr, const FString& InSocketDescription) override;
	virtual bool Send(const uint8* Data, int32 Count, int32& BytesSent) override;
	virtual bool Recv(uint8* Data, int32 BufferSize, int32& BytesRead) override;
	virtual bool Wait(ESocketWaitConditions::Type Condition, double WaitSeconds) override;
	virtual bool SetLinger(bool bShouldLinger, int32 Timeout) override;
	virtual bool SetReceiveBufferSize(int32 Size, int32& NewSize) override;
	virtual bool SetSendBufferSize(int32 Size, int32& NewSize) override;
	virtual ESocketConnectionState GetConnectionState() override;
	virtual bool GetPeerAddress(FInternetAddr& OutAddr) override;

private:
	bool SetFlag(int Level, int Option, bool bValue);
	bool SetBufferSize(int Option, int32 Size, int32& NewSize);
	bool IsStream() const { return GetSocketType() == SOCKTYPE_Streaming; }
	// Records errno and, on a stream, marks the connection broken when errno says the peer is gone.
	bool Fail();
	bool FailStream();
	FSocket* AcceptInto(sockaddr_in* OutPeer, const FString& InSocketDescription);

	int Descriptor = -1;
	// A stream is often read on one thread and written on another: either may find it broken.
	std::atomic<bool> bBroken{false};
	FSocketSubsystemPosix& Subsystem;
};
