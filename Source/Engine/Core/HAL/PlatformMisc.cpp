/*
 * Answers questions about the host from what Linux offers: /proc/cpuinfo, the affinity mask, the
 * environment, uname, the locale and /etc/machine-id. The sources are asked again at each call,
 * with nothing kept in between. Where one gives no answer, the caller gets a plain fallback such
 * as an empty string, one core or false.
 */
#include "HAL/PlatformMisc.h"

#include "Misc/App.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"

#include <clocale>
#include <cstdio>
#include <langinfo.h>
#include <sched.h>
#include <sys/statvfs.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/utsname.h>
#include <thread>

namespace
{
	// The value of the first "/proc/cpuinfo" line whose key is Key.
	FString CpuInfoValue(const char* Key)
	{
		std::ifstream Info("/proc/cpuinfo");
		std::string Line;
		while (std::getline(Info, Line))
		{
			// Only the start of the line is compared and the first match wins, so a key must not
			// also be the beginning of an earlier line's longer key.
			if (Line.rfind(Key, 0) == 0)
			{
				const SIZE_T Colon = Line.find(':');
				if (Colon != std::string::npos)
				{
					return FString(Line.substr(Colon + 1)).TrimStartAndEnd();
				}
			}
		}
		return FString();
	}
}

int32 FPlatformMisc::NumberOfCores()
{
	const unsigned Count = std::thread::hardware_concurrency();
	// The standard library may answer 0 when it cannot tell the count.
	return Count > 0 ? (int32)Count : 1;
}

int32 FPlatformMisc::NumberOfCoresIncludingHyperthreads()
{
	return NumberOfCores();
}

int32 FPlatformMisc::NumberOfCoresAvailable()
{
	cpu_set_t Set;
	CPU_ZERO(&Set);
	if (sched_getaffinity(0, sizeof(Set), &Set) != 0)
	{
		return NumberOfCores();
	}
	const int32 Count = CPU_COUNT(&Set);
	return Count > 0 ? Count : 1;
}

FString FPlatformMisc::GetEnvironmentVariable(const TCHAR* VariableName)
{
	const char* Value = getenv(VariableName);
	return FString(Value ? Value : "");
}

void FPlatformMisc::SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value)
{
	// An empty value removes the variable just as null does, so a variable cannot be set to an
	// empty string here.
	if (Value && *Value)
	{
		setenv(VariableName, Value, 1);
	}
	else
	{
		unsetenv(VariableName);
	}
}

FString FPlatformMisc::GetCPUVendor()
{
	return CpuInfoValue("vendor_id");
}

FString FPlatformMisc::GetCPUBrand()
{
	return CpuInfoValue("model name");
}

FString FPlatformMisc::GetOSVersion()
{
	utsname Name;
	return uname(&Name) == 0 ? FString::Printf(TEXT("%s %s"), Name.sysname, Name.release) : FString();
}

void FPlatformMisc::RequestExit(bool bForce)
{
	if (bForce)
	{
		std::exit(0);
	}
	RequestEngineExit(TEXT("FPlatformMisc::RequestExit"));
}

void FPlatformMisc::LocalPrint(const TCHAR* Message)
{
	std::fputs(Message, stdout);
}

bool FPlatformMisc::GetDiskTotalAndFreeSpace(const FString& InPath, uint64& TotalNumberOfBytes, uint64& NumberOfFreeBytes)
{
	// A path that does not exist yet is measured at its nearest existing parent.
	FString Path = InPath.IsEmpty() ? FString(TEXT(".")) : InPath;
	struct statvfs Stats;
	// A missing "/data/new/file" is retried as "/data/new", "/data" and "/"; a relative "a/b" as
	// "a" and ".". A trailing slash is dropped first, so that each cut removes a folder name and
	// not just the slash.
	while (statvfs(TCHAR_TO_UTF8(*Path), &Stats) != 0)
	{
		Path.RemoveFromEnd(TEXT("/"));
		int32 Slash = INDEX_NONE;
		if (Path.FindLastChar(TEXT('/'), Slash) && Slash > 0)
		{
			Path = Path.Left(Slash);
		}
		else if (Path.Equals(TEXT("/")) || Path.Equals(TEXT(".")))
		{
			return false;
		}
		else
		{
			Path = Slash == 0 ? FString(TEXT("/")) : FString(TEXT("."));
		}
	}
	TotalNumberOfBytes = static_cast<uint64>(Stats.f_blocks) * Stats.f_frsize;
	// f_bavail leaves out the blocks reserved for the superuser, so free and used space need not
	// add up to the total. The count is widened before the multiplication to keep large disks from
	// overflowing.
	NumberOfFreeBytes = static_cast<uint64>(Stats.f_bavail) * Stats.f_frsize;
	return true;
}

FString FPlatformMisc::GetLocalCurrencyCode()
{
	// The empty name selects the locale set in the environment; the process's global locale stays
	// as it is.
	locale_t Locale = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(0));
	if (Locale == static_cast<locale_t>(0))
	{
		return FString();
	}
	// The text belongs to the locale object, so it is copied before freelocale. The symbol carries
	// a separator as its fourth character ("EUR "), which the trim removes.
	FString Code = UTF8_TO_TCHAR(nl_langinfo_l(INT_CURR_SYMBOL, Locale));
	freelocale(Locale);
	Code.TrimStartAndEndInline();
	return Code;
}

FGuid FPlatformMisc::GetMachineId()
{
	FString Text;
	FGuid Id;
	if (FFileHelper::LoadFileToString(Text, TEXT("/etc/machine-id")))
	{
		Text.TrimStartAndEndInline();
		FGuid::ParseExact(Text, EGuidFormats::Digits, Id);
	}
	return Id;
}
