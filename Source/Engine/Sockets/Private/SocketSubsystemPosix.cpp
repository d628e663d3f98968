/*
 * Makes IPv4 sockets and addresses over the BSD socket calls and turns errno into ESocketErrors.
 * Get hands out one shared subsystem for any name. CreateSocket opens a descriptor and wraps it in
 * an FSocketPosix, which keeps a reference to the subsystem. Failures go through RecordError into
 * a per-thread LastError, which GetLastErrorCode and GetSocketError read back, so the reason must
 * be asked for on the thread whose call failed.
 */
#include "Private/SocketSubsystemPosix.h"

#include "Private/InternetAddrPosix.h"
#include "Private/SocketPosix.h"

#include <cerrno>
#include <mutex>
#include <sys/socket.h>

DEFINE_LOG_CATEGORY_STATIC(LogSockets, Log, All);

namespace
{
// One value per thread: a failure on a reader thread does not overwrite the reason a writer thread
// is about to read.
thread_local ESocketErrors LastError = SE_NO_ERROR;

// errno values without a case here read as SE_EOTHER. On Linux EWOULDBLOCK is the same number as
// EAGAIN, so one case serves both; a second label would not compile.
ESocketErrors TranslateErrno(int Errno)
{
	switch (Errno)
	{
	case 0: return SE_NO_ERROR;
	case EAGAIN: return SE_EWOULDBLOCK;
	case EINVAL: return SE_EINVAL;
	case EADDRINUSE: return SE_EADDRINUSE;
	case EADDRNOTAVAIL: return SE_EADDRNOTAVAIL;
	case EACCES: return SE_EACCES;
	case ECONNREFUSED: return SE_ECONNREFUSED;
	case EMSGSIZE: return SE_EMSGSIZE;
	case EBADF: return SE_EBADF;
	case ENOBUFS: return SE_ENOBUFS;
	case ENOTCONN: return SE_ENOTCONN;
	case ECONNRESET: return SE_ECONNRESET;
	case EPIPE: return SE_EPIPE;
	case EINPROGRESS: return SE_EINPROGRESS;
	case ETIMEDOUT: return SE_ETIMEDOUT;
	default: return SE_EOTHER;
	}
}
}

ISocketSubsystem* ISocketSubsystem::Get(const FName& SubsystemName)
{
	// Never destroyed: sockets closed by static destructors still reach it.
	static FSocketSubsystemPosix* const Platform = new FSocketSubsystemPosix();
	if (SubsystemName.IsNone() || SubsystemName == FName(TEXT("PLATFORM")) || SubsystemName == FName(TEXT("WINDOWS")) || SubsystemName == FName(TEXT("LINUX")))
	{
		return Platform;
	}
	// Code written for another platform's (or a store's) sockets still gets working sockets; the
	// name is reported once so that a misspelt one is seen.
	static std::mutex WarnedLock;
	// Allocated once and kept for the life of the process, as Platform is; WarnedLock guards it
	// because Get may be called from several threads.
	static TSet<FName>* const Warned = new TSet<FName>();
	std::lock_guard<std::mutex> Guard(WarnedLock);
	if (!Warned->Contains(SubsystemName))
	{
		Warned->Add(SubsystemName);
		UE_LOG(LogSockets, Warning, TEXT("No socket subsystem %s: the platform's (POSIX) answers for it"), *SubsystemName.ToString());
	}
	return Platform;
}

// Overwrites the thread's previous error; an errno of 0 clears it to SE_NO_ERROR.
void FSocketSubsystemPosix::RecordError(int Errno)
{
	LastError = TranslateErrno(Errno);
}

FSocket* FSocketSubsystemPosix::CreateSocket(const FName& SocketType, const FString& SocketDescription, bool bForceUDP)
{
	// bForceUDP wins over the type: NAME_Stream with it set gives a datagram socket, and so does
	// an unknown name. Without it, a name other than the two known ones fails with SE_EINVAL.
	const bool bStream = SocketType == NAME_Stream && !bForceUDP;
	if (!bStream && SocketType != NAME_DGram && !bForceUDP)
	{
		RecordError(EINVAL);
		return nullptr;
	}
	// SOCK_CLOEXEC sets close-on-exec as the descriptor is made, so no fork and exec on another
	// thread can inherit it in between.
	const int Descriptor = ::socket(AF_INET, (bStream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
	if (Descriptor < 0)
	{
		RecordError(errno);
		return nullptr;
	}
	// Clears what an earlier failure on this thread left behind.
	LastError = SE_NO_ERROR;
	return new FSocketPosix(Descriptor, bStream ? SOCKTYPE_Streaming : SOCKTYPE_Datagram, SocketDescription, *this);
}

void FSocketSubsystemPosix::DestroySocket(FSocket* Socket)
{
	delete Socket;
}

TSharedRef<FInternetAddr> FSocketSubsystemPosix::CreateInternetAddr()
{
	return MakeShared<FInternetAddrPosix>();
}

TSharedRef<FInternetAddr> FSocketSubsystemPosix::CreateInternetAddr(uint32 Address, uint32 Port)
{
	return MakeShared<FInternetAddrPosix>(Address, static_cast<int32>(Port));
}

// The answer is the loopback address, reachable from this machine only; Out is not written to.
TSharedRef<FInternetAddr> FSocketSubsystemPosix::GetLocalHostAddr(FOutputDevice& Out, bool& bCanBindAll)
{
	bCanBindAll = false;
	TSharedRef<FInternetAddr> Addr = CreateInternetAddr();
	Addr->SetLoopbackAddress();
	return Addr;
}

ESocketErrors FSocketSubsystemPosix::GetLastErrorCode()
{
	return LastError;
}

// SE_NO_ERROR, the interface's default argument, stands for this thread's last error; the text is
// SE_NO_ERROR only when that is clear too. The strings are literals, so the caller frees nothing.
const TCHAR* FSocketSubsystemPosix::GetSocketError(ESocketErrors Code)
{
	if (Code == SE_NO_ERROR)
	{
		Code = LastError;
	}
	switch (Code)
	{
	case SE_NO_ERROR: return TEXT("SE_NO_ERROR");
	case SE_EWOULDBLOCK: return TEXT("SE_EWOULDBLOCK");
	case SE_EINVAL: return TEXT("SE_EINVAL");
	case SE_EADDRINUSE: return TEXT("SE_EADDRINUSE");
	case SE_EADDRNOTAVAIL: return TEXT("SE_EADDRNOTAVAIL");
	case SE_EACCES: return TEXT("SE_EACCES");
	case SE_ECONNREFUSED: return TEXT("SE_ECONNREFUSED");
	case SE_EMSGSIZE: return TEXT("SE_EMSGSIZE");
	case SE_EBADF: return TEXT("SE_EBADF");
	case SE_ENOBUFS: return TEXT("SE_ENOBUFS");
	case SE_ENOTCONN: return TEXT("SE_ENOTCONN");
	case SE_ECONNRESET: return TEXT("SE_ECONNRESET");
	case SE_EPIPE: return TEXT("SE_EPIPE");
	case SE_EINPROGRESS: return TEXT("SE_EINPROGRESS");
	case SE_ETIMEDOUT: return TEXT("SE_ETIMEDOUT");
	default: return TEXT("SE_EOTHER");
	}
}
