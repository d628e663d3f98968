#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct CORE_API FPlatformMisc
{
	static int32 NumberOfCores();
	static int32 NumberOfCoresIncludingHyperthreads();
	static FString GetEnvironmentVariable(const TCHAR* VariableName);
	static void SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value);
	static FString GetCPUVendor();
	static FString GetCPUBrand();
	static FString GetOSVersion();
	static bool IsDebuggerPresent() { return false; }
	/** Asks the host to leave its frame loop; bForce ends the process at once. */
	static void RequestExit(bool bForce);
	static void LocalPrint(const TCHAR* Message);
};
