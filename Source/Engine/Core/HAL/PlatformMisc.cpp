#include "HAL/PlatformMisc.h"

#include "Misc/App.h"

#include <cstdio>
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
	return Count > 0 ? (int32)Count : 1;
}

int32 FPlatformMisc::NumberOfCoresIncludingHyperthreads()
{
	return NumberOfCores();
}

FString FPlatformMisc::GetEnvironmentVariable(const TCHAR* VariableName)
{
	const char* Value = getenv(VariableName);
	return FString(Value ? Value : "");
}

void FPlatformMisc::SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value)
{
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
