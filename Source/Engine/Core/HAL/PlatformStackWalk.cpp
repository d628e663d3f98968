/*
 * Takes the stack as raw return addresses from backtrace and names them through dladdr and the C++
 * demangler. GetStackLines joins the two steps: it captures once, drops the leading frames whose
 * text names this class, then formats those the caller wants. Naming a frame allocates strings,
 * while capturing only copies addresses.
 */
#include "HAL/PlatformStackWalk.h"

#include "Containers/Array.h"
#include "Math/UnrealMathUtility.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace
{
// The module's file name without its folders: the stack lines stay short.
const char* BaseName(const char* Path)
{
	const char* Slash = Path != nullptr ? std::strrchr(Path, '/') : nullptr;
	// "/usr/lib/libm.so" gives "libm.so", a path without a slash comes back whole and null gives
	// "?". The result points into Path and lives no longer than it does.
	return Slash != nullptr ? Slash + 1 : (Path != nullptr ? Path : "?");
}

FString Demangled(const char* Symbol)
{
	int Status = 0;
	char* Readable = abi::__cxa_demangle(Symbol, nullptr, nullptr, &Status);
	// C symbols such as "main" do not demangle and are shown as they are. The demangled buffer
	// comes from malloc, so it is copied and then freed; freeing null does nothing.
	FString Name = UTF8_TO_TCHAR(Status == 0 && Readable != nullptr ? Readable : Symbol);
	std::free(Readable);
	return Name;
}
}

int32 FPlatformStackWalk::CaptureStackBackTrace(uint64* BackTrace, uint32 MaxDepth)
{
	if (BackTrace == nullptr || MaxDepth == 0)
	{
		return 0;
	}
	constexpr int32 MaxFrames = 128;
	void* Frames[MaxFrames + 1];
	// One slot more than asked for, since frame 0 is this function and gets skipped: a depth of 32
	// captures 33, and 500 is capped to 129, the array's size. Taking the minimum unsigned keeps a
	// huge MaxDepth from turning negative.
	const int32 Wanted = static_cast<int32>(FMath::Min<uint32>(MaxDepth, MaxFrames)) + 1;
	const int32 Captured = backtrace(Frames, Wanted);
	int32 Written = 0;
	for (int32 Index = 1; Index < Captured; ++Index)
	{
		BackTrace[Written++] = reinterpret_cast<uint64>(Frames[Index]);
	}
	return Written;
}

FString FPlatformStackWalk::ProgramCounterToHumanReadableString(uint64 ProgramCounter)
{
	Dl_info Info{};
	if (dladdr(reinterpret_cast<void*>(ProgramCounter), &Info) == 0 || Info.dli_fname == nullptr)
	{
		return FString::Printf(TEXT("0x%016llx"), static_cast<unsigned long long>(ProgramCounter));
	}
	const FString Module = UTF8_TO_TCHAR(BaseName(Info.dli_fname));
	if (Info.dli_sname != nullptr && Info.dli_saddr != nullptr)
	{
		const uint64 Offset = ProgramCounter - reinterpret_cast<uint64>(Info.dli_saddr);
		return FString::Printf(TEXT("%s!%s +0x%llx"), *Module, *Demangled(Info.dli_sname), static_cast<unsigned long long>(Offset));
	}
	// Counted from the module's load address, so the offset stays the same when the module is
	// loaded elsewhere in another run.
	const uint64 Offset = ProgramCounter - reinterpret_cast<uint64>(Info.dli_fbase);
	return FString::Printf(TEXT("%s +0x%llx"), *Module, static_cast<unsigned long long>(Offset));
}

TArray<FString> FPlatformStackWalk::GetStackLines(int32 IgnoreCount, uint32 MaxDepth)
{
	uint64 BackTrace[128];
	// Captures the full buffer whatever MaxDepth is, because the frames skipped below would
	// otherwise use up part of the requested lines.
	const int32 Depth = CaptureStackBackTrace(BackTrace, 128);
	// The walk's own frames are left out by name, not by count: an optimising compiler may fold
	// them together and a sanitizer's unwinder may report one more or fewer.
	int32 First = 0;
	while (First < Depth && ProgramCounterToHumanReadableString(BackTrace[First]).Contains(TEXT("FPlatformStackWalk::")))
	{
		++First;
	}
	TArray<FString> Lines;
	// With First 1, IgnoreCount 2 and Depth 10 the lines start at frame 3 and number 7 at most.
	// Ignoring more frames than there are gives an empty list.
	for (int32 Index = First + FMath::Max(IgnoreCount, 0); Index < Depth && Lines.Num() < static_cast<int32>(MaxDepth); ++Index)
	{
		Lines.Add(FString::Printf(TEXT("[Callstack] %s"), *ProgramCounterToHumanReadableString(BackTrace[Index])));
	}
	return Lines;
}
