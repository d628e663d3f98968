#pragma once

#include "CoreTypes.h"

enum ESocketType
{
	SOCKTYPE_Unknown,
	SOCKTYPE_Datagram,
	SOCKTYPE_Streaming,
};

// The platform's last error, as the socket subsystem reports it.
enum ESocketErrors
{
	SE_NO_ERROR,
	SE_EWOULDBLOCK,
	SE_EINVAL,
	SE_EADDRINUSE,
	SE_EADDRNOTAVAIL,
	SE_EACCES,
	SE_ECONNREFUSED,
	SE_EMSGSIZE,
	SE_EBADF,
	SE_ENOBUFS,
	SE_ENOTCONN,
	SE_ECONNRESET,
	SE_EPIPE,
	SE_EINPROGRESS,
	SE_ETIMEDOUT,
	SE_EOTHER,
};

// What a stream socket last saw of its peer: an error or the peer's orderly close reads as
// SCS_ConnectionError and stays so until the socket is closed.
enum ESocketConnectionState
{
	SCS_NotConnected,
	SCS_Connected,
	SCS_ConnectionError,
};

namespace ESocketWaitConditions
{
enum Type
{
	WaitForRead,
	WaitForWrite,
	WaitForReadOrWrite,
};
}

// Socket types that CreateSocket takes.
#define NAME_DGram FName(TEXT("DGram"))
#define NAME_Stream FName(TEXT("Stream"))
