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
	return new FEvent(bIsManualReset);
}

void FPlatformProcess::ReturnSynchEventToPool(FEvent* Event)
{
	delete Event;
}
