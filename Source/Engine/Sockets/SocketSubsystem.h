#pragma once

#include "CoreMinimal.h"
#include "SocketTypes.h"

class FInternetAddr;
class FSocket;

// The platform's sockets. There is one subsystem here (POSIX); it answers to no name, to
// "PLATFORM" and to the names other platforms' code asks for ("WINDOWS", "LINUX"), and to any
// other name too, warning once per name.
class SOCKETS_API ISocketSubsystem
{
public:
	static ISocketSubsystem* Get(const FName& SubsystemName = NAME_None);

	virtual ~ISocketSubsystem() = default;

	// A socket of SocketType (NAME_DGram or NAME_Stream), or null with the
	// reason in GetLastErrorCode. The caller gives it back through DestroySocket.
	virtual FSocket* CreateSocket(const FName& SocketType, const FString& SocketDescription, bool bForceUDP = false) = 0;
	virtual void DestroySocket(FSocket* Socket) = 0;
	virtual TSharedRef<FInternetAddr> CreateInternetAddr() = 0;
	virtual TSharedRef<FInternetAddr> CreateInternetAddr(uint32 Address, uint32 Port = 0) = 0;
	// This machine's address for peers on it; bCanBindAll is false: sockets bind loopback only.
	virtual TSharedRef<FInternetAddr> GetLocalHostAddr(FOutputDevice& Out, bool& bCanBindAll) = 0;
	virtual const TCHAR* GetSocketAPIName() const = 0;
	virtual ESocketErrors GetLastErrorCode() = 0;
	virtual const TCHAR* GetSocketError(ESocketErrors Code = SE_NO_ERROR) = 0;
};
