#pragma once

#include "Sockets.h"

class FSocketSubsystemPosix;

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

private:
	bool SetFlag(int Level, int Option, bool bValue);
	bool Fail();

	int Descriptor = -1;
	FSocketSubsystemPosix& Subsystem;
};
