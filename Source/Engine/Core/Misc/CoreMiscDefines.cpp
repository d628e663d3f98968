/*
 * Formats the printf-style message, flushes stdout so that earlier output is out first, then
 * reports file, line and message on stderr and aborts.
 */
#include "Misc/CoreMiscDefines.h"

#include "Containers/UnrealString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void LowLevelFatalErrorHandler(const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Message = FString::PrintfVA(Format, Args);
	va_end(Args);
	std::fflush(stdout);
	std::fprintf(stderr, "Fatal error: [File:%s] [Line: %d]\n%s\n", File, Line, *Message);
	std::fflush(stderr);
	std::abort();
}
