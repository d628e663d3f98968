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
	SE_EOTHER,
};

// Socket types that CreateSocket takes.
#define NAME_DGram FName(TEXT("DGram"))
#define NAME_Stream FName(TEXT("Stream"))
