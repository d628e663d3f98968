/*
 * Wraps one IPv4 socket descriptor, for datagrams or a stream, over the POSIX calls. Methods
 * report failure by their return value and mostly leave the error code with the subsystem through
 * Fail or FailStream. Stream calls also share bBroken, which is set once the connection is known
 * to be lost and which GetConnectionState consults before asking the kernel. Addresses cross into
 * and out of the system calls through two helpers that swap byte order.
 */
#include "Private/SocketPosix.h"

#include "IPAddress.h"
#include "Private/SocketSubsystemPosix.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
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

// Takes ownership of the descriptor, which the destructor closes. The subsystem is held by
// reference and must outlive the socket, since errors are recorded there.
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

// Returns false so that callers can write "call == 0 || Fail()". It must run straight after the
// failing call, before anything else overwrites errno.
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
	// Cleared whether or not close succeeded: Linux frees the number even on an error, and a
	// second close could hit a descriptor opened since.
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
	// Only the one bit changes, so the other status flags survive.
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

// False means either no data or a failed query; only the failure records an error.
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
	// A negative count would turn into a huge size_t in the call below.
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
	// Zero bytes is a success here because a datagram may be empty, whereas Recv takes zero as the
	// end of the stream.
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

// Asks the kernel, so after a bind to port 0 this gives the port it picked. Zero also stands for
// failure.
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

bool FSocketPosix::FailStream()
{
	// Copied at once, before a later call can change errno.
	const int Error = errno;
	// Only errors that end the connection mark it broken. Others, such as EAGAIN on a non-blocking
	// socket, leave it usable.
	if (Error == ECONNRESET || Error == EPIPE || Error == ENOTCONN || Error == ETIMEDOUT || Error == ECONNREFUSED || Error == EHOSTUNREACH || Error == ENETUNREACH)
	{
		bBroken = true;
	}
	Subsystem.RecordError(Error);
	return false;
}

bool FSocketPosix::Connect(const FInternetAddr& Addr)
{
	if (!IsStream())
	{
		Subsystem.RecordError(EINVAL);
		return false;
	}
	const sockaddr_in Remote = ToSockAddr(Addr);
	if (::connect(Descriptor, reinterpret_cast<const sockaddr*>(&Remote), sizeof(Remote)) == 0)
	{
		return true;
	}
	// A non-blocking connect goes on in the background; its outcome shows in the connection state.
	if (errno == EINPROGRESS)
	{
		// Recorded although the call returns true, which sets a pending connect apart from a
		// finished one.
		Subsystem.RecordError(errno);
		return true;
	}
	return FailStream();
}

bool FSocketPosix::Listen(int32 MaxBacklog)
{
	if (!IsStream())
	{
		Subsystem.RecordError(EINVAL);
		return false;
	}
	return ::listen(Descriptor, MaxBacklog > 0 ? MaxBacklog : 1) == 0 || Fail();
}

bool FSocketPosix::HasPendingConnection(bool& bHasPendingConnection)
{
	bHasPendingConnection = false;
	pollfd Poll = {Descriptor, POLLIN, 0};
	// A zero timeout makes this a check that never waits. A listening socket polls as readable
	// when a connection is queued, and the return value tells only whether the check worked.
	const int Ready = ::poll(&Poll, 1, 0);
	if (Ready < 0)
	{
		return Fail();
	}
	bHasPendingConnection = Ready > 0 && (Poll.revents & POLLIN) != 0;
	return true;
}

// Serves both Accept overloads. The caller owns the returned socket; null means failure, including
// an empty queue on a non-blocking listener.
FSocket* FSocketPosix::AcceptInto(sockaddr_in* OutPeer, const FString& InSocketDescription)
{
	if (!IsStream())
	{
		Subsystem.RecordError(EINVAL);
		return nullptr;
	}
	// The accepted socket blocks as its listener does (Linux alone would make it blocking).
	const int ListenerFlags = ::fcntl(Descriptor, F_GETFL, 0);
	// If reading the flags failed, the -1 has every bit set and would look non-blocking, hence the
	// sign test. SOCK_CLOEXEC keeps the descriptor out of programs started by exec.
	const int AcceptFlags = SOCK_CLOEXEC | (ListenerFlags >= 0 && (ListenerFlags & O_NONBLOCK) != 0 ? SOCK_NONBLOCK : 0);
	sockaddr_in Peer = {};
	socklen_t PeerLength = sizeof(Peer);
	const int Accepted = ::accept4(Descriptor, reinterpret_cast<sockaddr*>(&Peer), &PeerLength, AcceptFlags);
	if (Accepted < 0)
	{
		Fail();
		return nullptr;
	}
	if (OutPeer)
	{
		*OutPeer = Peer;
	}
	return new FSocketPosix(Accepted, SOCKTYPE_Streaming, InSocketDescription, Subsystem);
}

FSocket* FSocketPosix::Accept(const FString& InSocketDescription)
{
	return AcceptInto(nullptr, InSocketDescription);
}

FSocket* FSocketPosix::Accept(FInternetAddr& OutAddr, const FString& InSocketDescription)
{
	sockaddr_in Peer = {};
	FSocket* Accepted = AcceptInto(&Peer, InSocketDescription);
	if (Accepted)
	{
		FromSockAddr(Peer, OutAddr);
	}
	return Accepted;
}

bool FSocketPosix::Send(const uint8* Data, int32 Count, int32& BytesSent)
{
	BytesSent = 0;
	if (!IsStream() || Count < 0 || (Count > 0 && !Data))
	{
		Subsystem.RecordError(EINVAL);
		return false;
	}
	// MSG_NOSIGNAL: a vanished peer fails the call instead of raising SIGPIPE in the process.
	const ssize_t Sent = ::send(Descriptor, Data, static_cast<size_t>(Count), MSG_NOSIGNAL);
	if (Sent < 0)
	{
		return FailStream();
	}
	// This can be less than Count, in which case the caller has to send the rest.
	BytesSent = static_cast<int32>(Sent);
	return true;
}

bool FSocketPosix::Recv(uint8* Data, int32 BufferSize, int32& BytesRead)
{
	BytesRead = 0;
	if (!IsStream() || BufferSize < 0 || (BufferSize > 0 && !Data))
	{
		Subsystem.RecordError(EINVAL);
		return false;
	}
	// Must return before recv, whose result of 0 for an empty buffer would be mistaken for a
	// closed peer.
	if (BufferSize == 0)
	{
		return true;
	}
	const ssize_t Count = ::recv(Descriptor, Data, static_cast<size_t>(BufferSize), 0);
	if (Count < 0)
	{
		return FailStream();
	}
	if (Count == 0)
	{
		// The peer closed its end in order: nothing more will come.
		bBroken = true;
		// A recv that returns 0 sets no errno, so the code is supplied here.
		Subsystem.RecordError(ENOTCONN);
		return false;
	}
	BytesRead = static_cast<int32>(Count);
	return true;
}

bool FSocketPosix::Wait(ESocketWaitConditions::Type Condition, double WaitSeconds)
{
	short Events = 0;
	if (Condition == ESocketWaitConditions::WaitForRead || Condition == ESocketWaitConditions::WaitForReadOrWrite)
	{
		Events |= POLLIN;
	}
	if (Condition == ESocketWaitConditions::WaitForWrite || Condition == ESocketWaitConditions::WaitForReadOrWrite)
	{
		Events |= POLLOUT;
	}
	// Negative waits become 0, because poll takes a negative timeout as "wait forever".
	const double Milliseconds = WaitSeconds > 0.0 ? WaitSeconds * 1000.0 : 0.0;
	// Capped before the cast so the value fits an int: 0.25 s gives 250, while 3,000,000 s would
	// be 3e9 and becomes 2,000,000,000.
	const int Timeout = Milliseconds > 2.0e9 ? 2000000000 : static_cast<int>(Milliseconds);
	pollfd Poll = {Descriptor, Events, 0};
	const int Ready = ::poll(&Poll, 1, Timeout);
	if (Ready < 0)
	{
		return Fail();
	}
	// Poll can also wake for POLLHUP or POLLERR, which were not asked for. Those alone give false,
	// the same as a timeout.
	return Ready > 0 && (Poll.revents & Events) != 0;
}

bool FSocketPosix::SetLinger(bool bShouldLinger, int32 Timeout)
{
	linger Linger = {};
	Linger.l_onoff = bShouldLinger ? 1 : 0;
	// Lingering with a time of 0 makes close drop unsent data and reset a TCP connection.
	Linger.l_linger = Timeout > 0 ? Timeout : 0;
	return ::setsockopt(Descriptor, SOL_SOCKET, SO_LINGER, &Linger, sizeof(Linger)) == 0 || Fail();
}

bool FSocketPosix::SetBufferSize(int Option, int32 Size, int32& NewSize)
{
	NewSize = 0;
	if (Size <= 0)
	{
		Subsystem.RecordError(EINVAL);
		return false;
	}
	const int Requested = Size;
	if (::setsockopt(Descriptor, SOL_SOCKET, Option, &Requested, sizeof(Requested)) != 0)
	{
		return Fail();
	}
	// Read back because the kernel may adjust the request: Linux doubles it, so 65536 can come
	// back as 131072.
	int Granted = 0;
	socklen_t Length = sizeof(Granted);
	if (::getsockopt(Descriptor, SOL_SOCKET, Option, &Granted, &Length) != 0)
	{
		return Fail();
	}
	NewSize = Granted;
	return true;
}

bool FSocketPosix::SetReceiveBufferSize(int32 Size, int32& NewSize)
{
	return SetBufferSize(SO_RCVBUF, Size, NewSize);
}

bool FSocketPosix::SetSendBufferSize(int32 Size, int32& NewSize)
{
	return SetBufferSize(SO_SNDBUF, Size, NewSize);
}

// Checks from cheapest to most telling: stored state, pending error, peer address, then whether
// the peer has hung up. It can set bBroken itself, so asking may change later answers.
ESocketConnectionState FSocketPosix::GetConnectionState()
{
	if (Descriptor < 0 || bBroken)
	{
		return Descriptor < 0 ? SCS_NotConnected : SCS_ConnectionError;
	}
	if (!IsStream())
	{
		return SCS_NotConnected;
	}
	int PendingError = 0;
	socklen_t Length = sizeof(PendingError);
	// Reading SO_ERROR also clears it in the kernel, so bBroken has to remember the failure for
	// the next call.
	if (::getsockopt(Descriptor, SOL_SOCKET, SO_ERROR, &PendingError, &Length) != 0 || PendingError != 0)
	{
		bBroken = true;
		// A zero PendingError here means getsockopt itself failed, so errno holds the reason.
		Subsystem.RecordError(PendingError != 0 ? PendingError : errno);
		return SCS_ConnectionError;
	}
	sockaddr_in Peer = {};
	socklen_t PeerLength = sizeof(Peer);
	if (::getpeername(Descriptor, reinterpret_cast<sockaddr*>(&Peer), &PeerLength) != 0)
	{
		// A listening socket, one not yet connected, or one still connecting.
		return SCS_NotConnected;
	}
	// A peer that closed its end leaves the socket readable with nothing to read.
	pollfd Poll = {Descriptor, POLLIN | POLLRDHUP, 0};
	if (::poll(&Poll, 1, 0) > 0 && (Poll.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
	{
		uint8 Probe = 0;
		// Peeks at one byte without consuming it or blocking. If the peer has closed but unread
		// data remains, the socket still counts as connected, so the caller can drain it first.
		if ((Poll.revents & (POLLHUP | POLLERR)) != 0 || ::recv(Descriptor, &Probe, 1, MSG_PEEK | MSG_DONTWAIT) <= 0)
		{
			bBroken = true;
			return SCS_ConnectionError;
		}
	}
	return SCS_Connected;
}

bool FSocketPosix::GetPeerAddress(FInternetAddr& OutAddr)
{
	sockaddr_in Peer = {};
	socklen_t Length = sizeof(Peer);
	if (::getpeername(Descriptor, reinterpret_cast<sockaddr*>(&Peer), &Length) != 0)
	{
		// Unlike GetAddress, a failure leaves OutAddr untouched.
		return Fail();
	}
	FromSockAddr(Peer, OutAddr);
	return true;
}
