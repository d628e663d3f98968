/*
 * Formats and reports failed checks and ensures. CheckFailed builds its message and ends in
 * AbortWithMessage, which never returns, while EnsureFailed logs the message with the call stack
 * and lets the caller go on.
 */
#include "Misc/AssertionMacros.h"

#include "Containers/UnrealString.h"
#include "CoreGlobals.h"
#include "HAL/PlatformStackWalk.h"
#include "Logging/LogMacros.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
// A null or empty format gives an empty message, so such a call never reaches PrintfVA.
FString FormatVA(const TCHAR* Format, va_list Args)
{
	if (!Format || !*Format)
	{
		return FString();
	}
	return FString::PrintfVA(Format, Args);
}
}

[[noreturn]] static void AbortWithMessage(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const FString& Message)
{
	// Output still buffered in stdout goes out first, since abort need not flush it and the
	// failure should come after it.
	std::fflush(stdout);
	std::fprintf(stderr, "Assertion failed: %s [File:%s] [Line: %d]\n%s\n", Expr, File, Line, *Message);
	std::fflush(stderr);
	std::abort();
}

void FDebug::CheckFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line)
{
	AbortWithMessage(Expr, File, Line, FString());
}

void FDebug::CheckFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Message = FormatVA(Format, Args);
	va_end(Args);
	AbortWithMessage(Expr, File, Line, Message);
}

bool FDebug::EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	const FString Message = FormatVA(Format, Args);
	va_end(Args);

	UE_LOG(LogOutputDevice, Error, TEXT("Ensure condition failed: %s [File:%s] [Line: %d] %s"), Expr, File, Line, *Message);
	// Where it was reached from: the failure is reported once a call site, so the first caller's
	// stack is all there is to see. This report's own frame is left out.
	TArray<FString> Stack = FPlatformStackWalk::GetStackLines(0);
	// The top line is dropped only if it names this function, so a caller's frame is kept when the
	// stack starts there.
	if (!Stack.IsEmpty() && Stack[0].Contains(TEXT("FDebug::EnsureFailed")))
	{
		Stack.RemoveAt(0);
	}
	for (const FString& StackLine : Stack)
	{
		UE_LOG(LogOutputDevice, Error, TEXT("%s"), *StackLine);
	}
	return false;
}
