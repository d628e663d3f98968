#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct FGuid;

struct CORE_API FPlatformMisc
{
	static int32 NumberOfCores();
	static int32 NumberOfCoresIncludingHyperthreads();
	/** The cores this process may run on (its affinity mask, e.g. under taskset), at least 1. */
	static int32 NumberOfCoresAvailable();
	static FString GetEnvironmentVariable(const TCHAR* VariableName);
	static void SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value);
	static FString GetCPUVendor();
	static FString GetCPUBrand();
	static FString GetOSVersion();
	static bool IsDebuggerPresent() { return false; }
	/** Asks the host to leave its frame loop; bForce ends the process at once. */
	static void RequestExit(bool bForce);
	static void LocalPrint(const TCHAR* Message);
	/** The size and free space of the disk that holds InPath; false when it cannot be read. */
	static bool GetDiskTotalAndFreeSpace(const FString& InPath, uint64& TotalNumberOfBytes, uint64& NumberOfFreeBytes);
	/** The ISO 4217 code of the user's currency ("EUR"), empty when the locale names none. */
	static FString GetLocalCurrencyCode();
	/** This machine's identifier (from /etc/machine-id), a zero GUID when there is none. */
	static FGuid GetMachineId();
};
