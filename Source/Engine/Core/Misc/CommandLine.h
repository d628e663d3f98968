#pragma once

#include "CoreTypes.h"

/** The process command line (without the executable name); the host sets it at start. */
struct CORE_API FCommandLine
{
	static const TCHAR* Get();
	static bool IsInitialized();
	static bool Set(const TCHAR* NewCommandLine);
	/** Appends text as it is; callers add the separating space. */
	static void Append(const TCHAR* AppendString);
};
