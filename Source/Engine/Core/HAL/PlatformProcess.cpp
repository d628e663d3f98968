/*
 * Tells the process about itself, and provides sleeping, events and a record of opened addresses.
 * The path, the names and the directory are worked out at their first use and kept in
 * function-local statics: the returned pointers stay valid between calls, and later changes to the
 * host name or USER go unseen. The address record is a plain list without a lock, so calls that
 * use it must not overlap between threads.
 */
#include "HAL/PlatformProcess.h"

#include "Containers/UnrealString.h"
#include "HAL/Event.h"

#include <chrono>
#include <climits>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace
{
	FString ReadExecutablePath()
	{
		char Buffer[PATH_MAX];
		// readlink writes no terminator, so the string is built from the returned length.
		const ssize_t Len = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
		return Len > 0 ? FString((int32)Len, Buffer) : FString();
	}

	const FString& ExecutablePathString()
	{
		static const FString Path = ReadExecutablePath();
		return Path;
	}
}

void FPlatformProcess::Sleep(float Seconds)
{
	if (Seconds <= 0.f)
	{
		// Zero or a negative time only offers the processor to other threads.
		std::this_thread::yield();
		return;
	}
	std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

uint32 FPlatformProcess::GetCurrentProcessId()
{
	return (uint32)getpid();
}

uint32 FPlatformProcess::GetCurrentCoreNumber()
{
	const int Cpu = sched_getcpu();
	// The thread may move to another core right after the query, so the number is no more than a
	// hint.
	return Cpu < 0 ? 0u : (uint32)Cpu;
}

const TCHAR* FPlatformProcess::ExecutablePath()
{
	return *ExecutablePathString();
}

const TCHAR* FPlatformProcess::ExecutableName(bool bRemoveExtension)
{
	static const FString Name = [] {
		const FString& Path = ExecutablePathString();
		int32 Slash = INDEX_NONE;
		// For "/opt/game/Run" the last slash is at 9: the name starts at 10 ("Run"), and BaseDir
		// keeps the first 10 characters ("/opt/game/").
		return Path.FindLastChar('/', Slash) ? Path.Mid(Slash + 1) : Path;
	}();
	return *Name;
}

const TCHAR* FPlatformProcess::BaseDir()
{
	static const FString Dir = [] {
		const FString& Path = ExecutablePathString();
		int32 Slash = INDEX_NONE;
		return Path.FindLastChar('/', Slash) ? Path.Left(Slash + 1) : FString(TEXT("./"));
	}();
	return *Dir;
}

const TCHAR* FPlatformProcess::ComputerName()
{
	static const FString Name = [] {
		// The zero fill and the byte held back keep the text terminated even if the host name is
		// cut short.
		char Buffer[256] = {};
		return gethostname(Buffer, sizeof(Buffer) - 1) == 0 ? FString(Buffer) : FString();
	}();
	return *Name;
}

const TCHAR* FPlatformProcess::UserName(bool bOnlyAlphaNumeric)
{
	static const FString Name = [] {
		const char* User = getenv("USER");
		return FString(User ? User : "");
	}();
	// Must stay below Name, which its initialiser reads. "dev-01" becomes "dev01".
	static const FString AlphaNumeric = [] {
		FString Result;
		for (TCHAR C : Name.ToStdString())
		{
			if (FChar::IsAlnum(C))
			{
				Result.AppendChar(C);
			}
		}
		return Result;
	}();
	return bOnlyAlphaNumeric ? *AlphaNumeric : *Name;
}

FEvent* FPlatformProcess::GetSynchEventFromPool(bool bIsManualReset)
{
	// Nothing is pooled: each call allocates an event that the caller must hand to
	// ReturnSynchEventToPool, which deletes it.
	return new FEvent(bIsManualReset);
}

void FPlatformProcess::ReturnSynchEventToPool(FEvent* Event)
{
	delete Event;
}

namespace
{
	TArray<FString>& LaunchedURLs()
	{
		static TArray<FString> URLs;
		return URLs;
	}

	// Past this the oldest recorded addresses drop out, so a long run keeps flat memory.
	constexpr int32 MaxRecordedURLs = 64;
	constexpr int32 MaxURLLength = 2048;
}

bool FPlatformProcess::CanLaunchURL(const TCHAR* URL)
{
	if (URL == nullptr)
	{
		return false;
	}
	const FString Address(URL);
	if (Address.Len() > MaxURLLength || !(Address.StartsWith(TEXT("http://")) || Address.StartsWith(TEXT("https://"))))
	{
		return false;
	}
	// The cast below keeps bytes of multi-byte UTF-8 characters, negative where char is signed,
	// from passing for control characters: 0xC3 counts as 195, not -61.
	for (const TCHAR C : Address)
	{
		// No spaces or control characters: a browser given one could be told something else.
		if (static_cast<unsigned char>(C) <= ' ' || C == 0x7f)
		{
			return false;
		}
	}
	return true;
}

void FPlatformProcess::LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error)
{
	if (!CanLaunchURL(URL))
	{
		if (Error != nullptr)
		{
			*Error = TEXT("the address cannot be opened");
		}
		return;
	}
	TArray<FString>& URLs = LaunchedURLs();
	// Making room before adding keeps the list at 64 entries at most.
	if (URLs.Num() >= MaxRecordedURLs)
	{
		URLs.RemoveAt(0);
	}
	URLs.Add(URL);
	if (Error != nullptr)
	{
		// Clears an older message, so an empty Error means the address was accepted.
		Error->Empty();
	}
}

const TArray<FString>& FPlatformProcess::GetLaunchedURLs()
{
	// This is the live list, not a copy: later launches and resets show through the reference.
	return LaunchedURLs();
}

void FPlatformProcess::ResetLaunchedURLs()
{
	LaunchedURLs().Reset();
}
