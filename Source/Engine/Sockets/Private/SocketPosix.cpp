#include "Private/SocketPosix.h"

#include "IPAddress.h"
#include "Private/SocketSubsystemPosix.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
sockaddr_in ToSockAddr(const FInternetAddr& Addr)
{
	uint32 Ip = 0;
	Addr.GetIp(Ip);
	sockaddr_in Result = {};
	Result.sin_family = AF_INET;
	Result.sin_addr.s_addr = htonl(Ip);
	Result.sin_port = htons(static_cast<uint16>(Addr.GetPort()));
	return Result;
}

void FromSockAddr(const sockaddr_in& In, FInternetAddr& Out)
{
	Out.SetIp(ntohl(In.sin_addr.s_addr));
	Out.SetPort(ntohs(In.sin_port));
}
}

FSocketPosix::FSocketPosix(int InDescriptor, ESocketType InSocketType, const FString& InDescription, FSocketSubsystemPosix& InSubsystem)
	: FSocket(InSocketType, InDescription)
	, Descriptor(InDescriptor)
	, Subsystem(InSubsystem)
{
}

FSocketPosix::~FSocketPosix()
{
	Close();
}

bool FSocketPosix::Fail()
{
	Subsystem.RecordError(errno);
	return false;
}

bool FSocketPosix::Close()
{
	if (Descriptor < 0)
	{
		return false;
	}
	const int Result = ::close(Descriptor);
	Descriptor = -1;
	return Result == 0 || Fail();
}

bool FSocketPosix::Bind(const FInternetAddr& Addr)
{
	const sockaddr_in Local = ToSockAddr(Addr);
	return ::bind(Descriptor, reinterpret_cast<const sockaddr*>(&Local), sizeof(Local)) == 0 || Fail();
}

bool FSocketPosix::SetNonBlocking(bool bIsNonBlocking)
{
	const int Flags = ::fcntl(Descriptor, F_GETFL, 0);
	if (Flags < 0)
	{
		return Fail();
	}
	const int Wanted = bIsNonBlocking ? (Flags | O_NONBLOCK) : (Flags & ~O_NONBLOCK);
	return ::fcntl(Descriptor, F_SETFL, Wanted) == 0 || Fail();
}

bool FSocketPosix::SetFlag(int Level, int Option, bool bValue)
{
	const int Value = bValue ? 1 : 0;
	return ::setsockopt(Descriptor, Level, Option, &Value, sizeof(Value)) == 0 || Fail();
}

bool FSocketPosix::SetBroadcast(bool bAllowBroadcast)
{
	return SetFlag(SOL_SOCKET, SO_BROADCAST, bAllowBroadcast);
}

bool FSocketPosix::SetReuseAddr(bool bAllowReuse)
{
	return SetFlag(SOL_SOCKET, SO_REUSEADDR, bAllowReuse);
}

bool FSocketPosix::HasPendingData(uint32& PendingDataSize)
{
	PendingDataSize = 0;
	int Available = 0;
	if (::ioctl(Descriptor, FIONREAD, &Available) != 0)
	{
		return Fail();
	}
	PendingDataSize = static_cast<uint32>(Available > 0 ? Available : 0);
	return PendingDataSize > 0;
}

bool FSocketPosix::SendTo(const uint8* Data, int32 Count, int32& BytesSent, const FInternetAddr& Destination)
{
	BytesSent = 0;
	if (Count < 0)
	{
		return false;
	}
	const sockaddr_in Remote = ToSockAddr(Destination);
	const ssize_t Sent = ::sendto(Descriptor, Data, static_cast<size_t>(Count), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&Remote), sizeof(Remote));
	if (Sent < 0)
	{
		return Fail();
	}
	BytesSent = static_cast<int32>(Sent);
	return true;
}

bool FSocketPosix::RecvFrom(uint8* Data, int32 BufferSize, int32& BytesRead, FInternetAddr& Source)
{
	BytesRead = 0;
	if (BufferSize < 0)
	{
		return false;
	}
	sockaddr_in From = {};
	socklen_t FromLength = sizeof(From);
	const ssize_t Count = ::recvfrom(Descriptor, Data, static_cast<size_t>(BufferSize), 0, reinterpret_cast<sockaddr*>(&From), &FromLength);
	if (Count < 0)
	{
		return Fail();
	}
	FromSockAddr(From, Source);
	BytesRead = static_cast<int32>(Count);
	return true;
}

void FSocketPosix::GetAddress(FInternetAddr& OutAddr)
{
	sockaddr_in Local = {};
	socklen_t Length = sizeof(Local);
	if (::getsockname(Descriptor, reinterpret_cast<sockaddr*>(&Local), &Length) != 0)
	{
		Fail();
		OutAddr.SetAnyAddress();
		OutAddr.SetPort(0);
		return;
	}
	FromSockAddr(Local, OutAddr);
}

int32 FSocketPosix::GetPortNo()
{
	sockaddr_in Local = {};
	socklen_t Length = sizeof(Local);
	if (::getsockname(Descriptor, reinterpret_cast<sockaddr*>(&Local), &Length) != 0)
	{
		Fail();
		return 0;
	}
	return ntohs(Local.sin_port);
}
