#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/**
 * The calling thread's stack, for reports of states that must never happen (a failed ensure):
 * program counters first, turned into text only when a report is written.
 */
struct CORE_API FPlatformStackWalk
{
	/** Fills BackTrace with up to MaxDepth return addresses of the caller's stack, innermost first,
	 * leaving out this function's own frame; returns how many it wrote. Never inlined, or the frame
	 * it leaves out would be its caller's. */
	static FORCENOINLINE int32 CaptureStackBackTrace(uint64* BackTrace, uint32 MaxDepth);

	/** "Module!Function +0xOffset" where the address lies in a loaded module's exported symbol,
	 * "Module +0xOffset" (the module's own offset, for addr2line) where it has none, or the bare
	 * address. */
	static FString ProgramCounterToHumanReadableString(uint64 ProgramCounter);

	/** The caller's stack as text, one "[Callstack] ..." line a frame, innermost first, leaving
	 * out the walk's own frames and then IgnoreCount of the caller's innermost. */
	static TArray<FString> GetStackLines(int32 IgnoreCount, uint32 MaxDepth = 32);
};
