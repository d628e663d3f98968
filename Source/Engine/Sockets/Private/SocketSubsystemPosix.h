/*
 * Declares the POSIX implementation of the socket interface: it creates sockets and addresses and
 * keeps the translated error that its sockets report through RecordError.
 */
#pragma once

#include "SocketSubsystem.h"

// POSIX sockets, IPv4 only.
class FSocketSubsystemPosix final : public ISocketSubsystem
{
public:
	// A true bForceUDP gives a datagram socket whatever SocketType says.
	virtual FSocket* CreateSocket(const FName& SocketType, const FString& SocketDescription, bool bForceUDP) override;
	virtual void DestroySocket(FSocket* Socket) override;
	virtual TSharedRef<FInternetAddr> CreateInternetAddr() override;
	virtual TSharedRef<FInternetAddr> CreateInternetAddr(uint32 Address, uint32 Port) override;
	virtual TSharedRef<FInternetAddr> GetLocalHostAddr(FOutputDevice& Out, bool& bCanBindAll) override;
	virtual const TCHAR* GetSocketAPIName() const override { return TEXT("BSDSockets"); }
	// Answers for the calling thread only.
	virtual ESocketErrors GetLastErrorCode() override;
	virtual const TCHAR* GetSocketError(ESocketErrors Code) override;

	// The socket calls record errno here, per thread.
	void RecordError(int Errno);
};
