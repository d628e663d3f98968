#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct FGuid;

struct CORE_API FPlatformMisc
{
	/** The processor's cache line, the unit Prefetch fetches. */
	static constexpr int32 CacheLineSize = 64;
	/**
	 * Asks the processor for the cache line at Ptr + Offset ahead of its use. It reads nothing and
	 * never faults: any address may be asked for, a null, stale or unmapped one included (the
	 * offset is added to the address as a number, so even one from null is well defined).
	 */
	static void Prefetch(const void* Ptr, int32 Offset = 0) { __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<UPTRINT>(Ptr) + Offset)); }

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
