/*
 * Turns the calls made by the logging macros into formatted lines on GLog, and defines the
 * categories shared by the whole program. Suppression is decided in the macros before these
 * functions are reached, so nothing here checks verbosity again.
 */
#include "Logging/LogMacros.h"

#include "Containers/UnrealString.h"
#include "CoreGlobals.h"
#include "Private/LogLineFormat.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

DEFINE_LOG_CATEGORY(LogTemp);
DEFINE_LOG_CATEGORY(LogCore);
DEFINE_LOG_CATEGORY(LogOutputDevice);
DEFINE_LOG_CATEGORY(LogSerialization);

void FMsg::Logf(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	// A short line is formatted on the stack: logging from per-frame code allocates nothing.
	TCHAR Stack[LogLineFormat::StackChars];
	// A null result means the stack buffer was not used for the line, and the message is built as
	// a heap string instead.
	if (const TCHAR* Message = LogLineFormat::FormatInto(Stack, LogLineFormat::StackChars, Fmt, Args))
	{
		GLog->Serialize(Message, Verbosity, Category);
	}
	else
	{
		GLog->Serialize(*FString::PrintfVA(Fmt, Args), Verbosity, Category);
	}
	va_end(Args);
}

void FMsg::LogfFatal(const ANSICHAR* File, int32 Line, const FName& Category, const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	const FString Message = FString::PrintfVA(Fmt, Args);
	va_end(Args);
	GLog->Serialize(*Message, ELogVerbosity::Fatal, Category);
	// The order matters: the log is flushed before abort, which runs no destructors or exit
	// handlers that could do it later. The message is then repeated on stderr with its source
	// position.
	GLog->Flush();
	std::fprintf(stderr, "Fatal error: [File:%s] [Line: %d]\n%s\n", File, Line, *Message);
	std::fflush(stderr);
	std::abort();
}
