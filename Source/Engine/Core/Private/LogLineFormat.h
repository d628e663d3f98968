#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"

#include <cstdarg>

class FName;

namespace LogLineFormat
{
// Room for the lines the game logs on its hot paths: one of these fits on the stack.
inline constexpr int32 StackChars = 1024;

// Writes "Category: Verbosity: Message" into Out (at most Capacity - 1 characters and a
// terminator; nothing with Capacity 0) and returns the whole line's length, so that a caller
// whose buffer was too small knows how much to make.
int32 Write(TCHAR* Out, int32 Capacity, ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message);

// Formats the printf-style message into Out when it fits (returns Out), else returns null and
// leaves the formatting to the caller, which owns a buffer of the needed size.
const TCHAR* FormatInto(TCHAR* Out, int32 Capacity, const TCHAR* Fmt, va_list Args);
}
