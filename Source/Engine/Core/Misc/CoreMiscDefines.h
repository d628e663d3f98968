#pragma once

#include "CoreTypes.h"

// Prints "Fatal error: " and the message, then aborts the process.
[[noreturn]] CORE_API void LowLevelFatalErrorHandler(const ANSICHAR* File, int32 Line, const TCHAR* Format, ...) UE_PRINTF_FORMAT(3, 4);

#define LowLevelFatalError(Format, ...) LowLevelFatalErrorHandler(__FILE__, __LINE__, Format __VA_OPT__(,) __VA_ARGS__)

// The body of a virtual that a subclass must override; reaching it is a fatal error.
#define PURE_VIRTUAL(Func, ...) \
	{ \
		LowLevelFatalError(TEXT("Pure virtual not implemented (%s)"), TEXT(#Func)); \
		__VA_ARGS__ \
	}
